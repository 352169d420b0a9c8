#include "tests/support/HostFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixtures
{
namespace
{
std::filesystem::path makeTemporaryFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumadrape-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

std::string escaped(const std::string& text)
{
    std::string result;
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

void writePoints(std::ostream& out, const std::vector<Point>& points)
{
    for (const auto& [x, y] : points)
        out << "<v x=\"" << x << "\" y=\"" << y << "\"/>";
}

void writeSlice(std::ostream& out, const SliceSpec& slice, int uniqueId)
{
    out << "<Slice uniqueId=\"" << uniqueId << "\">"
        << "<Params name=\"Common\">"
        << "<Param name=\"Name\" T=\"STRING\" default=\"Layer\" value=\"" << escaped(slice.name)
        << "\"/>"
        << "<Param name=\"Enabled\" T=\"BOOL\" default=\"1\" value=\"" << (slice.enabled ? 1 : 0)
        << "\"/>"
        << "</Params>"
        << "<Params name=\"Output\"><Param name=\"Flip\" default=\"0\" value=\"0\"/></Params>"
        << "<InputRect orientation=\"0\">";
    writePoints(out, slice.inputRect);
    out << "</InputRect><OutputRect orientation=\"0\">";
    writePoints(out, slice.inputRect);
    out << "</OutputRect>";
    if (!slice.mask.empty())
    {
        out << "<SliceMask><ShapeObject><Shape><Contour><points>";
        writePoints(out, slice.mask);
        out << "</points></Contour></Shape></ShapeObject></SliceMask>";
    }
    out << "</Slice>";
}
} // namespace

TemporaryHome::TemporaryHome() : root(makeTemporaryFolder())
{
    if (const char* home = std::getenv("HOME"))
    {
        previousHome = home;
        hadHome = true;
    }
    std::filesystem::create_directories(documents());
    setenv("HOME", root.c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    if (hadHome)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TemporaryHome::write(const std::filesystem::path& relativePath,
                                           const std::string& text) const
{
    const auto path = documents() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << text;
    return path;
}

std::vector<Point> rectangle(float left, float top, float width, float height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

std::string setupXml(const std::vector<ScreenSpec>& screens, const std::string& presetFile,
                     int width, int height)
{
    std::ostringstream out;
    int uniqueId = 1000;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<ScreenSetup name=\"ScreenSetup\" presetFile=\"" << escaped(presetFile) << "\">"
        << "<CurrentCompositionTextureSize width=\"" << width << "\" height=\"" << height << "\"/>"
        << "<screens>";
    for (const auto& screen : screens)
    {
        out << "<Screen name=\"" << escaped(screen.name) << "\" uniqueId=\"" << ++uniqueId << "\">"
            << "<Params name=\"Params\"><Param name=\"Name\" value=\"" << escaped(screen.name)
            << "\"/>"
            << "<Enabled name=\"Enabled\" value=\"" << (screen.enabled ? 1 : 0) << "\"/></Params>"
            << "<layers>";
        for (const auto& slice : screen.slices)
            writeSlice(out, slice, ++uniqueId);
        out << "</layers></Screen>";
    }
    out << "</screens></ScreenSetup>\n";
    return out.str();
}

void writeSetup(const TemporaryHome& home, const std::vector<ScreenSpec>& screens)
{
    home.write("Resolume Arena/Preferences/AdvancedOutput.xml", setupXml(screens));
}
} // namespace fixtures
