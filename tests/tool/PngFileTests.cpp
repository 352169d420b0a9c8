// The tool's pictures: PNG files of every colour type and bit depth read as 8-bit RGBA, files that
// are no PNG, end early or hold a picture too large, pipes and devices in place of files, and a
// write that fails.

#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"
#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

using tooltests::runTool;

namespace
{
namespace fs = std::filesystem;

std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string chunk(const std::string& type, const std::string& data)
{
    const auto typeAndData = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                           static_cast<uInt>(typeAndData.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typeAndData +
           bigEndian(static_cast<std::uint32_t>(crc));
}

std::string compressed(const std::string& data)
{
    std::string result(compressBound(static_cast<uLong>(data.size())), '\0');
    auto size = static_cast<uLongf>(result.size());
    compress(reinterpret_cast<Bytef*>(result.data()), &size,
             reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
    result.resize(size);
    return result;
}

const std::string signature = "\x89PNG\r\n\x1a\n";

std::string header(std::uint32_t width, std::uint32_t height, char depth, char colourType)
{
    return chunk("IHDR",
                 bigEndian(width) + bigEndian(height) + depth + colourType + std::string(3, '\0'));
}

/** A PNG file of the rows, each given without its filter byte; chunks go between the header and
    the pixels. */
std::string pngFile(std::uint32_t width, char depth, char colourType,
                    const std::vector<std::string>& rows, const std::string& chunks = {})
{
    std::string filtered;
    for (const auto& row : rows)
        filtered += '\0' + row;
    return signature + header(width, static_cast<std::uint32_t>(rows.size()), depth, colourType) +
           chunks + chunk("IDAT", compressed(filtered)) + chunk("IEND", "");
}

std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (const int value : values)
        result += static_cast<char>(value);
    return result;
}

struct ColourCase
{
    const char* what;
    std::string file;
    std::vector<host::Rgba> expected; ///< the first row, from the left
};

struct BrokenCase
{
    const char* what;
    std::string path;
    std::string message;
};

/** Files that this process writes end after a number of bytes, for the object's lifetime, as on a
    disk that is full; a write past the end fails instead of stopping the process. */
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

/** Writes the bytes into a FIFO once a reader opens it. Ends when they are written, and gives the
    writer a reader of its own if none came, so that a failing test does not hang. */
class FifoWriter
{
public:
    FifoWriter(const fs::path& fifoPath, std::string bytesToWrite)
        : fifo(fifoPath), thread([fifoPath, bytesToWrite]
                                 { std::ofstream(fifoPath, std::ios::binary) << bytesToWrite; })
    {
    }
    ~FifoWriter()
    {
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        thread.join();
        close(reader);
    }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    fs::path fifo;
    std::thread thread;
};
} // namespace

TEST(ToolPngFile, ReadsEveryColourTypeAsStraightRgba)
{
    const std::vector<ColourCase> cases = {
        {"grey", pngFile(2, 8, 0, {bytes({0x00, 0x80})}), {{0, 0, 0, 255}, {128, 128, 128, 255}}},
        {"grey, one bit a pixel",
         pngFile(2, 1, 0, {bytes({0x80})}),
         {{255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"grey and alpha",
         pngFile(2, 8, 4, {bytes({0x80, 0x40, 0xff, 0x00})}),
         {{128, 128, 128, 64}, {255, 255, 255, 0}}},
        {"colour",
         pngFile(2, 8, 2, {bytes({10, 20, 30, 40, 50, 60})}),
         {{10, 20, 30, 255}, {40, 50, 60, 255}}},
        {"colour and alpha",
         pngFile(2, 8, 6, {bytes({10, 20, 30, 40, 50, 60, 70, 80})}),
         {{10, 20, 30, 40}, {50, 60, 70, 80}}},
        {"palette with a transparent entry",
         pngFile(2, 8, 3, {bytes({1, 0})},
                 chunk("PLTE", bytes({255, 0, 0, 0, 0, 255})) + chunk("tRNS", bytes({128}))),
         {{0, 0, 255, 255}, {255, 0, 0, 128}}},
        {"sixteen bits a channel, the high byte kept",
         pngFile(1, 16, 6, {bytes({0x12, 0x34, 0x80, 0xff, 0xff, 0x00, 0x7f, 0x80})}),
         {{0x12, 0x80, 0xff, 0x7f}}},
    };

    const fixtures::TemporaryHome home;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto path = home.write("picture.png", c.file);
        const auto picture = tool::readPng(path.string(), tool::maxPictureSide);
        ASSERT_EQ(picture.width(), static_cast<int>(c.expected.size()));
        ASSERT_EQ(picture.height(), 1);
        for (size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(picture.at(static_cast<int>(x), 0), c.expected[x]) << "pixel " << x;
    }
}

TEST(ToolPngFile, WhatIsNoPictureItCanTakeIsRefusedWithTheReason)
{
    const fixtures::TemporaryHome home;
    const auto write = [&home](const std::string& name, const std::string& content)
    {
        return home.write(name, content).string();
    };
    const auto wide = pngFile(1, 8, 0, {bytes({0})});
    const auto endsInItsPixels =
        signature + header(8192, 8192, 8, 6) + bigEndian(1000000) + "IDAT" + std::string(100, 'x');
    const auto notDeflate =
        signature + header(1, 1, 8, 0) + chunk("IDAT", "not deflate data") + chunk("IEND", "");

    const std::vector<BrokenCase> cases = {
        {"no file", (home.documents() / "missing.png").string(),
         "missing.png: cannot read it as a PNG"},
        {"an empty file", write("empty.png", ""), "empty.png: cannot read it as a PNG"},
        {"a GIF", write("picture.gif", "GIF89a\x01\x00\x01\x00"), "cannot read it as a PNG"},
        {"a folder", home.documents().string(), "cannot read it as a PNG"},
        {"a device of endless zeros", "/dev/zero", "/dev/zero: cannot read it as a PNG"},
        // The header alone, without pixels: a side too long is refused before any decoding.
        {"a side too wide", write("wide.png", signature + header(8193, 1, 8, 6)),
         "wide.png: the picture is 8193 x 1 pixels; the largest side taken is 8192"},
        {"a side too high", write("high.png", signature + header(1, 9000, 8, 0)),
         "high.png: the picture is 1 x 9000 pixels; the largest side taken is 8192"},
        {"a side of billions", write("huge.png", signature + header(1, 4000000000u, 8, 0)),
         "huge.png: cannot read it as a PNG"},
        {"a file that ends in its pixels", write("short.png", endsInItsPixels),
         "short.png: cannot decode it"},
        {"pixels that are no deflate stream", write("garbled.png", notDeflate), "cannot decode it"},
        {"a PNG cut within its header", write("cut.png", wide.substr(0, 20)),
         "cannot read it as a PNG"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            tool::readPng(c.path, tool::maxPictureSide);
            ADD_FAILURE() << "read without complaint";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ToolPngFile, WritesWhatItReadsBackAndSaysWhenAWriteFails)
{
    host::Pixels picture(3, 2);
    picture.set(0, 0, {255, 0, 0, 255});
    picture.set(1, 0, {0, 255, 0, 128});
    picture.set(2, 0, {0, 0, 255, 1});
    picture.set(0, 1, {12, 34, 56, 78});

    const fixtures::TemporaryHome home;
    const auto path = (home.documents() / "picture.png").string();
    tool::writePng(path, picture);
    EXPECT_EQ(tool::readPng(path, tool::maxPictureSide), picture);

    EXPECT_THROW(tool::writePng((home.documents() / "missing" / "picture.png").string(), picture),
                 std::runtime_error);
    // A disk that fills up: the bytes cannot all be written, which must not pass for success.
    const auto cutShort = (home.documents() / "cut-short.png").string();
    try
    {
        const FileSizeLimit fullDisk(16);
        tool::writePng(cutShort, picture);
        ADD_FAILURE() << "wrote without complaint";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(
            std::string(error.what()).find(cutShort + ": cannot write the PNG (File too large)"),
            std::string::npos)
            << error.what();
    }
}

// A pipe can be read only once, as a shell's process substitution gives it.
TEST(ToolPngFile, RenderTakesItsInputFromAPipe)
{
    const fixtures::TemporaryHome home;
    home.writeSetup({{"Fader", {fixtures::sliceAt(0, 0, 4, 2, "Whole")}}}, {}, 4, 2);

    const auto fifo = home.makeNamedPipe("input.png");
    const auto output = home.documents() / "frame.png";
    tooltests::ToolRun run;
    {
        const FifoWriter writer(fifo, pngFile(1, 8, 2, {bytes({0, 0, 255})}));
        run = runTool({"render", "--input", fifo.string(), "--output", output.string()});
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const auto frame = tool::readPng(output.string(), tool::maxPictureSide);
    EXPECT_EQ(frame, host::Pixels(4, 2, {0, 0, 255, 255}));
}
