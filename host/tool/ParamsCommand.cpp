/*
 * Loads a plug-in as a host would and prints what the host learns from it: its registration, its
 * parameters and the lines it logs. One session serves the whole run, and the sections are written
 * in the order they are gathered. Parameters are read in two passes, first from the library
 * without an instance, then from a short-lived instance that adds its own answers to the same
 * records. Where the two disagree, the output shows the instance's answer first and the other one
 * after "at start". Failures leave as exceptions, after whatever was already written.
 */
#include "host/tool/Commands.h"
#include "host/tool/DocumentsRedirect.h"
#include "host/tool/HostParameters.h"
#include "host/tool/PluginSession.h"
#include "host/tool/TextTable.h"

#include "host/GLContext.h"
#include "juce/Juce.h"

#include <cstring>
#include <stdexcept>

namespace tool
{
namespace
{
// Reads a fixed-size character field. A text that fills its field has no terminating null, so the
// length is capped at size: four characters in a four-byte field give those four and nothing
// beyond them.
std::string field(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

std::string pluginType(FFUInt32 type)
{
    switch (type)
    {
    case FF_EFFECT:
        return "effect";
    case FF_SOURCE:
        return "source";
    case FF_MIXER:
        return "mixer";
    // A type outside the three known ones is still reported by its number, so 7 gives "unknown
    // (7)".
    default:
        return "unknown (" + std::to_string(type) + ")";
    }
}

// The information record is required and its absence ends the command; the extended record is
// optional, and without it the version, description and about lines are left out.
void writeRegistration(const PluginLibrary& plugin, std::ostream& out)
{
    const auto* info = plugin.getInfo();
    if (info == nullptr)
        throw std::runtime_error("the plug-in gives no information record");
    const auto* extended = plugin.getExtendedInfo();

    out << "Identifier:   " << field(info->PluginUniqueID, sizeof info->PluginUniqueID) << "\n"
        << "Name:         " << field(info->PluginName, sizeof info->PluginName) << "\n"
        << "Type:         " << pluginType(info->PluginType) << "\n"
        << "FFGL API:     " << info->APIMajorVersion << "." << info->APIMinorVersion << "\n";
    // Either text may be null even when the record exists; streaming a null character pointer is
    // undefined, so an empty text takes its place.
    if (extended != nullptr)
        out << "Version:      " << extended->PluginMajorVersion << "."
            << extended->PluginMinorVersion << "\n"
            << "Description:  " << (extended->Description ? extended->Description : "") << "\n"
            << "About:        " << (extended->About ? extended->About : "") << "\n";
    out << "Inputs:       " << plugin.getCapability(FF_CAP_MINIMUM_INPUT_FRAMES) << " to "
        << plugin.getCapability(FF_CAP_MAXIMUM_INPUT_FRAMES) << "\n"
        << "Top-left:     "
        << (plugin.getCapability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) == FF_SUPPORTED
                ? "supported: hosts that render top-left hand it frames without flipping them"
                : "not supported: hosts that render top-left flip its every frame")
        << "\n";
}

/** A text the plug-in gave, quoted; "-" when it gave none, or for an empty group. */
std::string quoted(const std::optional<std::string>& text)
{
    return text && !text->empty() ? "\"" + *text + "\"" : "-";
}

/** Whether hosts show the parameter, as the instance says; the prototype's answer too where it
    differs. */
std::string shownText(const HostParameter& parameter)
{
    // Three answers are possible: yes, no, and "-" for a parameter without one. A missing answer
    // also counts as different from a given one, so the result can read "yes (at start: no)" or "-
    // (at start: yes)".
    const auto answer = [](const std::optional<bool>& shown)
    {
        return shown ? (*shown ? "yes" : "no") : "-";
    };
    auto text = std::string(answer(parameter.shown));
    if (parameter.shownAtStart != parameter.shown)
        text += std::string(" (at start: ") + answer(parameter.shownAtStart) + ")";
    return text;
}

/** An option's elements as a host reads them from it, the default's marked. */
std::string
listedElements(const std::optional<std::vector<PluginLibrary::ParameterElement>>& elements,
               const std::optional<float>& defaultValue)
{
    // No list at all is kept apart from an empty list, which goes on to be formatted like any
    // other.
    if (!elements)
        return "cannot be read";
    auto text = elementsText(*elements, defaultValue);
    // A default of 3 among elements valued 0, 1 and 2 gets this note, since no element can then be
    // marked as the default.
    if (defaultValue && elementWithValue(*elements, *defaultValue) == nullptr)
        text += "; the default " + formatNumber(*defaultValue) + " is no element's value";
    return text;
}

/** A line per option: its elements as an instance lists them, the prototype's list too where it
    differs. */
void writeElements(const std::vector<HostParameter>& parameters, std::ostream& out)
{
    bool first = true;
    for (const auto& parameter : parameters)
    {
        if (parameter.type != FF_TYPE_OPTION)
            continue;
        const auto now = listedElements(parameter.elements, parameter.defaultValue);
        const auto atStart = listedElements(parameter.elementsAtStart, parameter.defaultValue);
        // The lists themselves are compared rather than their texts. The blank line comes before
        // the first option only, so a plug-in without options adds nothing here.
        out << (first ? "\n" : "") << "Elements of \"" << parameter.name << "\" (parameter "
            << parameter.index << "): " << now
            << (parameter.elementsAtStart != parameter.elements ? " (at start: " + atStart + ")"
                                                                : "")
            << "\n";
        first = false;
    }
}

void writeParameters(const std::vector<HostParameter>& parameters, std::ostream& out)
{
    out << "\nParameters: " << parameters.size() << "\n";
    // Without parameters the count is the whole section: no table, explanation or event line
    // follows.
    if (parameters.empty())
        return;

    TextTable table;
    table.addRow({"index", "name", "display name", "type", "default", "range", "group", "shown"});
    // Each row must give its cells in the header's order, with "-" standing for a value the
    // plug-in did not give.
    for (const auto& parameter : parameters)
        table.addRow({std::to_string(parameter.index), "\"" + parameter.name + "\"",
                      quoted(parameter.displayName), typeName(parameter.type),
                      parameter.defaultValue ? formatNumber(*parameter.defaultValue) : "-",
                      parameter.range ? formatNumber(parameter.range->min) + " to " +
                                            formatNumber(parameter.range->max)
                                      : "-",
                      quoted(parameter.group), shownText(parameter)});
    table.write(out, "  ");
    writeElements(parameters, out);
    out << "\nA host that saves a composition keeps each parameter's value under its name; hosts "
           "that show display\nnames show those in its place. Shown is whether hosts that ask "
           "show the parameter, as a new\ninstance answers (\"at start\" is the plug-in's own "
           "answer where it differs); hosts without\nparameter visibility (Resolume Arena before "
           "7.4) show every parameter.\n";

    // Collects the indexes whose event flags have the display-name bit set, whatever other bits
    // are there: parameters 2 and 5 give "parameters 2, 5".
    std::string told;
    for (const auto& parameter : parameters)
        if ((parameter.instanceEvents & FF_EVENT_FLAG_DISPLAY_NAME) != 0)
            told += (told.empty() ? "" : ", ") + std::to_string(parameter.index);
    out << "\nDisplay-name events of a new instance, which hosts that learn display names through "
           "events follow: "
        << (told.empty() ? "none" : "parameters " + told) << "\n";
}

/** The lines the plug-in wrote into the host's log while it started and made its first
    instance, as a host's log shows them. */
void writeLog(const PluginLibrary& plugin, const DocumentsRedirect& documents, std::ostream& out)
{
    out << "\nLog at the host's start, the lines the plug-in writes into the host's log:\n";
    if (!plugin.exportsSetLogCallback())
        out << "  none: the plug-in takes no log from its host\n";
    else if (const auto lines = plugin.logLines(); lines.empty())
        out << "  none written\n";
    else
        for (const auto& line : lines)
            out << "  " << documents.shownIn(line) << "\n";
}

/** The parameters as the prototype describes them, with the display names and visibility of an
    instance: hosts ask an instance for those. They do not depend on the output, so a small one
    serves. */
std::vector<HostParameter> readWithDisplayNames(const PluginLibrary& plugin)
{
    auto parameters = readParameters(plugin);
    // Declared before the instance, so that it is destroyed after it: the instance needs the
    // context current until it has been removed.
    const host::GLContext context;
    const PluginInstance instance(plugin, {0, 0, 64, 64});
    readFromInstance(plugin, instance.get(), parameters);
    return parameters;
}
} // namespace

int runParams(const Options& options, std::ostream& out)
{
    // The redirect comes before the session, so it is in place when the plug-in is loaded and
    // initialised, and ends only after the plug-in is unloaded.
    const DocumentsRedirect documents(options.documents);
    const PluginSession session(options.plugin);

    out << "Plug-in:      " << options.plugin << "\n"
        << "Documents:    "
        << documents.shown(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
                               .getFullPathName()
                               .toStdString())
        << "\n";
    writeRegistration(session.library(), out);
    // The instance is made while this argument is evaluated, so a refused instance throws before
    // any of the parameter section is written. The log has to come afterwards, or it would miss
    // the lines written while that instance was made.
    writeParameters(readWithDisplayNames(session.library()), out);
    writeLog(session.library(), documents, out);
    return 0;
}
} // namespace tool
