#include "host/tool/ConsoleOutput.h"

#include "ffgl/WindowsApi.h"
#include "host/WindowsText.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace tool
{
namespace
{
/** How many of the bytes end on a whole UTF-8 character: all but those of a character cut short
    at the end, whose rest is still to come. */
size_t wholeCharacters(const std::string& bytes)
{
    for (size_t back = 1; back <= std::min<size_t>(4, bytes.size()); ++back)
    {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

/** Writes UTF-8 text to a console as UTF-16 as it comes, keeping back only the start of a
    character cut short. */
class ConsoleBuffer : public std::streambuf
{
public:
    explicit ConsoleBuffer(HANDLE consoleToWrite) : console(consoleToWrite) {}

protected:
    int_type overflow(int_type character) override
    {
        if (!traits_type::eq_int_type(character, traits_type::eof()))
        {
            const char byte = traits_type::to_char_type(character);
            xsputn(&byte, 1);
        }
        return traits_type::not_eof(character);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        pending.append(bytes, static_cast<size_t>(count));
        const auto whole = wholeCharacters(pending);
        const auto text = host::utf16Of(pending.substr(0, whole));
        pending.erase(0, whole);
        DWORD written = 0;
        if (!text.empty() && !WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()),
                                            &written, nullptr))
            return 0;
        return count;
    }

private:
    HANDLE console;
    std::string pending;
};
} // namespace

/** One standard stream written through a ConsoleBuffer, put back as it was when it ends. */
class ConsoleOutput::Redirection
{
public:
    Redirection(std::ostream& streamToRedirect, HANDLE console)
        : stream(streamToRedirect), buffer(console), previous(stream.rdbuf(&buffer))
    {
    }

    ~Redirection()
    {
        stream.flush();
        stream.rdbuf(previous);
    }

    /** A redirection of the stream when the handle is a console's, else none. */
    static std::unique_ptr<Redirection> ifConsole(std::ostream& stream, DWORD handleName)
    {
        const auto handle = GetStdHandle(handleName);
        DWORD mode = 0;
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
            return nullptr;
        return std::make_unique<Redirection>(stream, handle);
    }

private:
    std::ostream& stream;
    ConsoleBuffer buffer;
    std::streambuf* previous;
};

ConsoleOutput::ConsoleOutput()
    : out(Redirection::ifConsole(std::cout, STD_OUTPUT_HANDLE)),
      err(Redirection::ifConsole(std::cerr, STD_ERROR_HANDLE))
{
}

ConsoleOutput::~ConsoleOutput() = default;
} // namespace tool
