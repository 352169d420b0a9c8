#include "tests/support/DocumentsTree.h"

#include <fstream>
#include <utility>

namespace fixtures
{
std::string presetFile(const std::string& name)
{
    return arenaFolder + "/Presets/Advanced Output/" + name + ".xml";
}

std::string compositionFile(const std::string& name)
{
    return arenaFolder + "/Compositions/" + name + ".avc";
}

DocumentsTree::DocumentsTree(std::filesystem::path documentsFolder)
    : folder(std::move(documentsFolder))
{
}

std::filesystem::path DocumentsTree::write(const std::filesystem::path& relativePath,
                                           const std::string& text) const
{
    const auto path = newPath(relativePath);
    std::ofstream{path, std::ios::binary} << text;
    // A modification time of its own, as writes seconds apart have, also when a test writes twice
    // within one tick of the coarse clock that file systems stamp files with.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
    return path;
}

std::filesystem::path DocumentsTree::writeSetup(const std::vector<ScreenSpec>& screens,
                                                const std::string& presetName, int width,
                                                int height) const
{
    return write(setupFile, setupXml(screens, presetName, width, height));
}

std::filesystem::path DocumentsTree::writePreset(const std::string& name,
                                                 const std::vector<ScreenSpec>& screens) const
{
    return write(presetFile(name), presetXml(screens));
}

std::filesystem::path DocumentsTree::writeConfiguration(const std::string& compositionNamed) const
{
    return write(configurationFile, configurationXml(compositionNamed));
}

std::filesystem::path
DocumentsTree::writeComposition(const std::string& name, int width, int height,
                                const std::vector<std::string>& layerNames,
                                const std::vector<std::string>& groupNames) const
{
    return write(compositionFile(name),
                 compositionXml(name, width, height, layerNames, groupNames));
}

std::filesystem::path DocumentsTree::newPath(const std::filesystem::path& relativePath) const
{
    // In the system's own separators: a Windows path that starts with "\\?\" takes no others.
    const auto path = (folder / relativePath).make_preferred();
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    return path;
}
} // namespace fixtures
