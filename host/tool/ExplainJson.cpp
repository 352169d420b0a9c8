/*
 * Turns a finished setup report into a tree of juce::var values and prints it as one JSON
 * document. writeExplainJson drives the work: it goes down from the report to its screens, faders,
 * parameters and budget, and the helpers return the value for their own part, so the nesting of
 * the calls is the nesting of the output. The order of the set calls is the order of the keys in
 * the text. A fact that does not apply is mostly written as null under its key rather than left
 * out, so that scripts find the key either way. The helpers only read the report and keep no state
 * between calls.
 */
#include "host/tool/ExplainJson.h"

#include "juce/Juce.h"
#include "plugin/SlicesFrom.h"

namespace tool
{
namespace
{
/** A JSON object built property by property, in the order given. */
class Object
{
public:
    Object() : object(new juce::DynamicObject) {}

    // Returns the builder itself, so that calls chain. Properties keep the order in which they
    // were first set; setting a name again replaces its value in place.
    Object& set(const char* name, const juce::var& value)
    {
        object->setProperty(name, value);
        return *this;
    }

    // juce::var has no constructor from std::string, so the text goes through juce::String, which
    // reads it as UTF-8.
    Object& set(const char* name, const std::string& value)
    {
        return set(name, juce::var(juce::String(value)));
    }

    // Without this overload a string literal would be ambiguous, since it converts equally well to
    // juce::var and to std::string.
    Object& set(const char* name, const char* value) { return set(name, juce::var(value)); }

    operator juce::var() const { return juce::var(object.get()); }

private:
    // Counted by reference: a copy of an Object adds to the same JSON object, not to a duplicate,
    // and a juce::var made from it keeps that object alive after the builder, often a temporary,
    // is gone.
    juce::DynamicObject::Ptr object;
};

juce::var text(const std::string& value)
{
    return juce::String(value);
}

// An empty string counts as no text: it becomes a void juce::var, which JUCE writes as null, not
// as "".
juce::var orNull(const std::string& value)
{
    return value.empty() ? juce::var() : text(value);
}

juce::var reasonOf(const SetupReport::FileFinding& file)
{
    return orNull(file.reason);
}

juce::var fileOf(const SetupReport::FileFinding& file)
{
    return Object()
        .set("path", file.path)
        .set("state", fileStateName(file.state))
        .set("reason", reasonOf(file));
}

// Null only when the report holds no composition. One whose file was not read is still written,
// with that file's state and reason.
juce::var compositionOf(const std::optional<SetupReport::Composition>& composition)
{
    if (!composition)
        return {};
    return Object()
        .set("named", composition->named)
        .set("path", composition->file.path)
        .set("state", fileStateName(composition->file.state))
        .set("reason", reasonOf(composition->file))
        .set("name", composition->name)
        .set("writtenBy", composition->writtenBy);
}

// The state is the preset's own, by presetStateName, while the path and the reason come from its
// file.
juce::var presetOf(const std::optional<SetupReport::Preset>& preset)
{
    if (!preset)
        return {};
    return Object()
        .set("name", preset->name)
        .set("path", preset->file.path)
        .set("state", presetStateName(preset->state))
        .set("reason", reasonOf(preset->file));
}

/** The contour's facts, added to the object. */
Object contourOf(const ContourReading& contour, Object object = {})
{
    // The object passed in shares its properties with the caller's, so what was set there stays in
    // front: a mask's "mode" comes before its "shape".
    return object.set("shape", ContourReading::shapeName(contour.shape))
        .set("points", contour.points)
        .set("segments", contour.segments)
        .set("curves", contour.curves)
        .set("pointsDrawn", contour.corners)
        .set("readAsLines", orNull(contour.readAsLines));
}

juce::var maskOf(const SliceArea& area)
{
    // Only a slice without a mask gives null; a mask whose mode is "off" is still written with its
    // contour.
    if (area.mask == SliceArea::Mask::none)
        return {};
    return contourOf(area.maskContour, Object().set("mode", SliceArea::maskName(area.mask)));
}

juce::var areaOf(const SliceArea& area)
{
    int holes = 0;
    // A polygon's rings are its outer one and then its holes, so polygons of 1 and 3 rings give 0
    // + 2 = 2 holes. This relies on each polygon having its outer ring; one without rings would
    // take 1 off the sum.
    for (const auto& polygon : area.polygons)
        holes += static_cast<int>(polygon.rings.size()) - 1;
    return Object()
        .set("polygons", static_cast<int>(area.polygons.size()))
        .set("holes", holes)
        .set("emptyBecause", orNull(area.emptyBecause));
}

// No indices give an empty list, not null.
juce::var indexList(const std::vector<int>& indices)
{
    juce::Array<juce::var> list;
    for (const int index : indices)
        list.add(index);
    return list;
}

// Tests whether there is an index, not its value, so parameter 0 is written as 0 and not as null.
juce::var optionalIndex(const std::optional<int>& index)
{
    return index ? juce::var(*index) : juce::var();
}

/** Why the fader's slice has no parameter: the table's reason for an added slice, or the
    report's when the effect does not take the reading; null when it has one. */
juce::var noParameterOf(const SetupReport& report, const SetupReport::Fader& fader)
{
    // The table's reason goes first: "readingNotTaken" is given only for a fader that the table
    // names no reason for.
    if (fader.noParameter)
        return ParameterTable::unheldName(*fader.noParameter);
    return report.taken ? juce::var() : juce::var("readingNotTaken");
}

// Unlike orNull, this keeps an empty name as ""; only an absent one becomes null.
juce::var nameOrNull(const std::optional<std::string>& name)
{
    return name ? text(*name) : juce::var();
}

/** The element of "Slices from" whose instances fade slices of the input; null for an input
    that no instance reaches. */
juce::var slicesFromOf(const Slice::Input& input)
{
    const auto source = slicesFrom::sourceOf(input);
    return source != slicesFrom::none ? text(slicesFrom::elementName(source, true)) : juce::var();
}

juce::var inputOf(const SetupReport& report, const Slice::Input& input)
{
    using Source = Slice::Input::Source;
    // The input has one number, whose meaning depends on its source, so it is written only under
    // the matching key: for layer 2, "layer" is 2 while "group" and "screen" are null.
    const auto numberAs = [&input](Source source)
    {
        return input.source == source ? juce::var(input.number) : juce::var();
    };
    return Object()
        .set("source", Slice::Input::sourceName(input.source))
        .set("code", input.code.isEmpty() ? juce::var() : juce::var(input.code))
        .set("layer", numberAs(Source::layer))
        .set("layerName", nameOrNull(report.layerNameOf(input)))
        .set("group", numberAs(Source::group))
        .set("groupName", nameOrNull(report.groupNameOf(input)))
        .set("screen", numberAs(Source::screen))
        .set("screenName", nameOrNull(report.screenNameOf(input)))
        .set("slicesFrom", slicesFromOf(input));
}

/** How much of the fader's slice the later slices of its input cover, added to the object: the
    share, the covering parameters and the share under each alone, or, where that was not
    measured, null for each and why. */
Object& setCover(Object& object, const SetupReport::Fader& fader)
{
    const auto& cover = fader.cover;
    // The test for a cover must precede the call through it. The reason has three cases: a cover
    // that was tried gives the measure's own words; without one, a negative index means that the
    // slice has no parameter, and another index that no instance draws it.
    if (!cover || !cover->isMeasured())
        return object.set("coveredShare", juce::var())
            .set("coveredBy", juce::var())
            .set("coveredByShares", juce::var())
            .set("coverUnmeasuredBecause", cover ? AreaOverlap::whyUnmeasured(cover->outcome)
                                           : fader.index < 0 ? "it has no parameter"
                                                             : "no instance draws it");
    // The two lists run in parallel: entry n of one belongs to entry n of the other. The shares
    // need not add up to "coveredShare", as coverers may overlap: two that cover the same half
    // give 0.5 each and 0.5 together. A measured slice that nothing covers has empty lists, not
    // null.
    juce::Array<juce::var> parameters;
    juce::Array<juce::var> shares;
    for (const auto& coverer : cover->by)
    {
        parameters.add(coverer.parameter);
        shares.add(coverer.share);
    }
    return object.set("coveredShare", cover->share)
        .set("coveredBy", parameters)
        .set("coveredByShares", shares)
        .set("coverUnmeasuredBecause", juce::var());
}

juce::var faderOf(const SetupReport& report, const SetupReport::Fader& fader, const SliceArea& area)
{
    // Null where the slice has no parameter.
    const auto* held = report.parameterOf(fader);
    // Hides the function orNull within this method: here null depends on whether the slice has a
    // parameter, not on whether the text is empty.
    const auto orNull = [held](const juce::var& value)
    {
        return held ? value : juce::var();
    };
    // The arguments of orNull are evaluated before it chooses, so the fields must be readable even
    // without a parameter; this default one serves then. "spare", "nameTakenBy" and
    // "sameGroupAndNameAs" are not passed through orNull and so show its defaults. It must outlive
    // the reference below.
    const SetupReport::Parameter none;
    const auto& parameter = held ? *held : none;

    Object object;
    object.set("parameter", orNull(parameter.index))
        .set("spare", parameter.spare)
        .set("noParameterBecause", noParameterOf(report, fader))
        .set("name", fader.name)
        .set("displayName", orNull(text(parameter.displayName)))
        .set("hostName", orNull(text(parameter.hostName)))
        .set("group", orNull(text(parameter.group)))
        .set("enabled", fader.enabled)
        .set("default", fader.defaultValue)
        .set("input", inputOf(report, fader.input))
        .set("outline", contourOf(area.outline))
        .set("mask", maskOf(area))
        .set("area", areaOf(area))
        .set("triangles", fader.triangles)
        .set("noTrianglesReason", fader.triangles > 0 ? juce::var() : text(fader.noTrianglesReason))
        .set("nameTakenBy", optionalIndex(parameter.nameTakenBy))
        .set("sameGroupAndNameAs", indexList(parameter.sameGroupAndName));
    return setCover(object, fader);
}

juce::var screenOf(const SetupReport& report, const SetupReport::ScreenFinding& screen)
{
    juce::Array<juce::var> faders;
    // Faders and slices are matched by position, so a screen must hold at least as many slices as
    // faders; the indexing is not checked.
    for (size_t index = 0; index < screen.faders.size(); ++index)
        faders.add(faderOf(report, screen.faders[index], screen.slices[index].area));

    return Object()
        .set("name", screen.name)
        .set("uniqueId", static_cast<juce::int64>(screen.uniqueId))
        .set("enabled", screen.enabled)
        .set("qualifies", screen.qualifies)
        .set("sliceCount", static_cast<int>(screen.slices.size()))
        .set("faders", faders);
}

/** An option's elements, in order; null for a fader or a spare. */
juce::var elementsOf(const SetupReport::Parameter& parameter)
{
    // Goes by the flag, not by the list: an option without elements would give an empty list,
    // which scripts can tell from the null of other parameters.
    if (!parameter.option)
        return {};
    juce::Array<juce::var> elements;
    for (const auto& element : parameter.elements)
        elements.add(Object().set("name", element.name).set("value", element.value));
    return elements;
}

juce::var parametersOf(const SetupReport& report)
{
    juce::Array<juce::var> parameters;
    // A sliceId of 0 stands for no slice and is written as null. The default element is asked only
    // of the option.
    for (const auto& parameter : report.parameters)
        parameters.add(
            Object()
                .set("parameter", parameter.index)
                .set("spare", parameter.spare)
                .set("hostName", parameter.hostName)
                .set("group", parameter.group)
                .set("default", parameter.defaultValue)
                .set("state", ParameterTable::stateName(parameter.state))
                .set("displayName", parameter.displayName)
                .set("sliceUniqueId", parameter.sliceId != 0
                                          ? juce::var(static_cast<juce::int64>(parameter.sliceId))
                                          : juce::var())
                .set("nameTakenBy", optionalIndex(parameter.nameTakenBy))
                .set("shownAtStart", parameter.shownAtStart)
                .set("option", parameter.option)
                .set("defaultElement",
                     parameter.option ? text(parameter.defaultElement()) : juce::var())
                .set("elements", elementsOf(parameter)));
    return parameters;
}

juce::var addedSlicesOf(const SetupReport& report)
{
    juce::Array<juce::var> added;
    for (size_t screen = 0; screen < report.screens.size(); ++screen)
    {
        // The position counts the screens that do not qualify too, so "screen" is an index into
        // the document's "screens" list.
        const auto& finding = report.screens[screen];
        for (size_t index = 0; index < finding.faders.size(); ++index)
        {
            const auto& fader = finding.faders[index];
            if (!report.isAdded(fader))
                continue;
            // Null when the added slice holds no spare; its "parameter" and "hostName" are then
            // null, and noParameterOf tells why.
            const auto* spare = report.parameterOf(fader);
            added.add(Object()
                          .set("screen", static_cast<int>(screen))
                          .set("name", fader.name)
                          .set("uniqueId", static_cast<juce::int64>(finding.slices[index].uniqueId))
                          .set("parameter", spare ? juce::var(spare->index) : juce::var())
                          .set("hostName", spare ? text(spare->hostName) : juce::var())
                          .set("noParameterBecause", noParameterOf(report, fader)));
        }
    }
    return added;
}
// Serves both the whole budget and what is left of it, so that the two can be compared key by key.
juce::var workOf(const AreaWork& work)
{
    return Object()
        .set("corners", static_cast<juce::int64>(work.corners))
        .set("sweepSteps", static_cast<juce::int64>(work.sweepSteps))
        .set("fillingSteps", static_cast<juce::int64>(work.fillingSteps));
}

juce::var budgetOf(const SetupReport& report)
{
    return Object()
        .set("total", workOf(report.budget))
        .set("left", workOf(report.budgetLeft))
        .set("leftEmpty", indexList(report.leftEmptyByBudget()));
}
} // namespace

void writeExplainJson(const SetupReport& report, std::ostream& out)
{
    juce::Array<juce::var> screens;
    for (const auto& screen : report.screens)
        screens.add(screenOf(report, screen));

    const juce::var result =
        Object()
            .set("documentsFolder",
                 Object().set("path", report.documentsFolder).set("found", report.documentsFound))
            .set("applicationFolder",
                 Object()
                     .set("path", report.appFolder)
                     .set("hostVersion", HostSetup::hostVersion)
                     .set("found", report.appFolderFound)
                     .set("unreadVersion6Folder", report.unreadVersion6Folder
                                                      ? text(*report.unreadVersion6Folder)
                                                      : juce::var()))
            .set("configuration", fileOf(report.configuration))
            .set("composition", compositionOf(report.composition))
            .set("setupFile", fileOf(report.setupFile))
            .set("preset", presetOf(report.preset))
            .set("screensReadFrom",
                 report.screensReadFrom ? text(*report.screensReadFrom) : juce::var())
            .set("compositionSize", Object()
                                        .set("width", report.compositionSize.width)
                                        .set("height", report.compositionSize.height))
            .set("screens", screens)
            .set("budget", budgetOf(report))
            .set("hostStart", report.hostStart)
            .set("taken", report.taken)
            .set("faderCount", report.faderCount)
            .set("parameterCount", static_cast<int>(report.parameters.size()))
            .set("parameters", parametersOf(report))
            .set("addedSlices", addedSlicesOf(report));

    // Nothing is written before the tree is complete, so an exception while building it leaves the
    // stream untouched.
    out << juce::JSON::toString(result).toStdString() << "\n";
}
} // namespace tool
