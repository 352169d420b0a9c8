#include "host/tool/LabelPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tool
{
namespace
{
// A label's text about its baseline, in font sizes: a capital and a little more above it, a
// descender below it, one font size in all.
constexpr double ascent = 0.75;
constexpr double descent = 0.25;
// The baseline lies below the point a label is centred on by about half the height of a capital.
constexpr double baselineDrop = 0.35;
// The map draws labels with a stroke that reaches a tenth of a font size past the glyphs.
constexpr double strokeReach = 0.1;
// Labels side by side keep about two spaces more apart, so that they do not read as one.
constexpr double sideGap = 0.6;
// From one line of labels to the next: a box with its stroke, 1.2 font sizes, and a little air,
// so that boxes on neighbouring lines do not meet by rounding.
constexpr double lineStep = 1.3;

/** What a polygon covers: its outer ring's area less its holes'. */
double coveredArea(const AreaPolygon& polygon)
{
    double covered = std::abs(twiceSignedArea(polygon.rings.front()));
    for (size_t hole = 1; hole < polygon.rings.size(); ++hole)
        covered -= std::abs(twiceSignedArea(polygon.rings[hole]));
    return covered / 2.0;
}

/** The rings that a label goes inside: the largest polygon's, or the outline as drawn when the
    area is empty. */
std::vector<Ring> labelRings(const SliceArea& area)
{
    if (area.isEmpty())
        return {area.outlineRing};
    return std::max_element(area.polygons.begin(), area.polygons.end(),
                            [](const AreaPolygon& a, const AreaPolygon& b)
                            { return coveredArea(a) < coveredArea(b); })
        ->rings;
}

/** The bounds of a ring. */
struct RingBounds
{
    float left, top, right, bottom;
};

RingBounds boundsOf(const Ring& ring)
{
    RingBounds bounds{ring.front().x, ring.front().y, ring.front().x, ring.front().y};
    for (const auto& point : ring)
    {
        bounds.top = std::min(bounds.top, point.y);
        bounds.bottom = std::max(bounds.bottom, point.y);
        bounds.left = std::min(bounds.left, point.x);
        bounds.right = std::max(bounds.right, point.x);
    }
    return bounds;
}

/** Where the rings' edges cross the horizontal lines at the heights, each line's left to right:
    each pair from the first is a stretch of inside. One pass over the edges serves every line. */
template <size_t lines>
std::array<std::vector<float>, lines> crossingsAt(const std::vector<Ring>& rings,
                                                  const std::array<float, lines>& heights)
{
    std::array<std::vector<float>, lines> crossings;
    for (const auto& ring : rings)
        for (size_t index = 0; index < ring.size(); ++index)
        {
            const auto& a = ring[index];
            const auto& b = ring[(index + 1) % ring.size()];
            for (size_t line = 0; line < lines; ++line)
                if (const auto y = heights[line]; (a.y <= y) != (b.y <= y))
                    crossings[line].push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    for (auto& line : crossings)
        std::sort(line.begin(), line.end());
    return crossings;
}

/** Where a label is centred inside rings, the first the outer one: the middle of the widest
    stretch of their inside along the horizontal line through the middle of the outer ring, or the
    middle of its bounds. */
juce::Point<float> labelAnchor(const std::vector<Ring>& rings)
{
    const auto bounds = boundsOf(rings.front());
    const auto middle = (bounds.top + bounds.bottom) / 2.0f;
    const auto crossings = crossingsAt<1>(rings, {middle})[0];

    juce::Point<float> anchor{(bounds.left + bounds.right) / 2.0f, middle};
    float widest = -1.0f;
    for (size_t index = 0; index + 1 < crossings.size(); index += 2)
        if (crossings[index + 1] - crossings[index] > widest)
        {
            widest = crossings[index + 1] - crossings[index];
            anchor.x = (crossings[index] + crossings[index + 1]) / 2.0f;
        }
    return anchor;
}

/** Closed stretches of a line, left to right, apart from one another. */
using Stretches = std::vector<std::pair<double, double>>;

/** What two lists of stretches have in common. */
Stretches common(const Stretches& a, const Stretches& b)
{
    Stretches both;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();)
    {
        const auto from = std::max(a[i].first, b[j].first);
        const auto to = std::min(a[i].second, b[j].second);
        if (from <= to)
            both.push_back({from, to});
        (a[i].second < b[j].second ? i : j) += 1;
    }
    return both;
}

/** The stretches of inside along a line, from its crossings. */
Stretches insideOf(const std::vector<float>& crossings)
{
    Stretches inside;
    for (size_t index = 0; index + 1 < crossings.size(); index += 2)
        inside.push_back({crossings[index], crossings[index + 1]});
    return inside;
}

/** A rectangle in frame units, y down. */
struct Box
{
    double left, top, right, bottom;

    /** Whether the boxes share more than an edge. */
    bool meets(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }

    /** The point of the box nearest to a point. */
    juce::Point<double> nearestTo(juce::Point<double> point) const
    {
        return {std::clamp(point.x, left, right), std::clamp(point.y, top, bottom)};
    }
};

/** The room that the labels placed so far take, none meeting another, in rows of a line's
    height, so that a label looks only at those beside it. */
class PlacedLabels
{
public:
    PlacedLabels(double frameHeight, double lineHeight)
        : rowHeight(lineHeight),
          rows(static_cast<size_t>(std::max(1.0, std::ceil(frameHeight / lineHeight))))
    {
    }

    void add(const Box& room)
    {
        for (auto row = rowOf(room.top); row <= rowOf(room.bottom); ++row)
            rows[row].push_back(room);
    }

    /** The rooms that reach into the band from top to bottom, some more than once. */
    std::vector<Box> within(double top, double bottom) const
    {
        std::vector<Box> found;
        for (auto row = rowOf(top); row <= rowOf(bottom); ++row)
            for (const auto& room : rows[row])
                if (room.top < bottom && top < room.bottom)
                    found.push_back(room);
        return found;
    }

    bool isFree(const Box& room) const
    {
        const auto beside = within(room.top, room.bottom);
        return std::none_of(beside.begin(), beside.end(),
                            [&room](const Box& other) { return other.meets(room); });
    }

private:
    /** The row that holds a height, those beyond the frame held by its first and last rows. */
    size_t rowOf(double y) const
    {
        const auto row = std::clamp(std::floor(y / rowHeight), 0.0, rows.size() - 1.0);
        return static_cast<size_t>(row);
    }

    double rowHeight;
    std::vector<std::vector<Box>> rows;
};

/** A label with what every search for its place asks of it. */
struct Pending
{
    Pending(const AreaLabel& label, const LabelFrame& frame)
        : rings(labelRings(label.area)), anchor(labelAnchor(rings)),
          halfWidth(std::min(textWidth(label.text) * frame.fontSize / 2.0, frame.width / 2.0)),
          fontSize(frame.fontSize), preferred{std::clamp(static_cast<double>(anchor.x), halfWidth,
                                                         frame.width - halfWidth),
                                              anchor.y + baselineDrop * frame.fontSize}
    {
    }

    /** The box of its text written at a place. */
    Box textAt(juce::Point<double> place) const
    {
        return {place.x - halfWidth, place.y - ascent * fontSize, place.x + halfWidth,
                place.y + descent * fontSize};
    }

    /** The room it takes from other labels written at a place: its box, the stroke and a gap. */
    Box roomAt(juce::Point<double> place) const
    {
        const auto text = textAt(place);
        const auto across = roomBeside();
        const auto stroke = strokeReach * fontSize;
        return {text.left - across, text.top - stroke, text.right + across, text.bottom + stroke};
    }

    /** How much further than its text its room reaches to either side. */
    double roomBeside() const { return (strokeReach + sideGap / 2.0) * fontSize; }

    std::vector<Ring> rings;
    juce::Point<float> anchor;
    double halfWidth;
    double fontSize;
    juce::Point<double> preferred;
};

/** The baselines a search may take, from lowest to highest, its text inside them. */
struct Baselines
{
    double lowest;
    double highest;
};

/** The baselines of the label's text inside the band from top to bottom. */
Baselines baselinesWithin(const Pending& label, double top, double bottom)
{
    return {top + ascent * label.fontSize, bottom - descent * label.fontSize};
}

/** The centres along the line of a baseline where the label's text lies inside the rings, at its
    top, its middle and its bottom, and inside the frame's sides. */
Stretches centresInside(const Pending& label, double baseline, const LabelFrame& frame)
{
    const auto box = label.textAt({label.preferred.x, baseline});
    const auto [top, middle, bottom] = crossingsAt<3>(
        label.rings, {static_cast<float>(box.top), static_cast<float>((box.top + box.bottom) / 2.0),
                      static_cast<float>(box.bottom)});
    const auto inside = common(common(insideOf(top), insideOf(middle)), insideOf(bottom));
    Stretches centres;
    for (const auto& [from, to] : inside)
        if (to - from >= 2.0 * label.halfWidth)
            centres.push_back({from + label.halfWidth, to - label.halfWidth});
    return common(centres, {{label.halfWidth, frame.width - label.halfWidth}});
}

/** The centre nearest to x among those given where the label's room at the baseline meets no
    placed label's; none when every one does. */
std::optional<double> nearestFreeCentre(const Pending& label, double baseline,
                                        const Stretches& centres, double x,
                                        const PlacedLabels& placed)
{
    // The centres at which the room meets a placed one's, open at their ends.
    const auto room = label.roomAt({x, baseline});
    const auto reach = label.halfWidth + label.roomBeside();
    Stretches blocked;
    for (const auto& other : placed.within(room.top, room.bottom))
        blocked.push_back({other.left - reach, other.right + reach});
    std::sort(blocked.begin(), blocked.end());

    std::optional<double> nearest;
    const auto consider = [&nearest, x](double from, double to)
    {
        const auto centre = std::clamp(x, from, to);
        if (!nearest || std::abs(centre - x) < std::abs(*nearest - x))
            nearest = centre;
    };
    for (const auto& [from, to] : centres)
    {
        auto freeFrom = from;
        for (const auto& [blockedFrom, blockedTo] : blocked)
        {
            if (blockedFrom > to)
                break;
            if (blockedFrom >= freeFrom)
                consider(freeFrom, blockedFrom);
            freeFrom = std::max(freeFrom, blockedTo);
        }
        if (freeFrom <= to)
            consider(freeFrom, to);
    }
    return nearest;
}

/** The free place nearest to the label's preferred one on the lines of labels between the
    baselines, up and down from the nearest to the preferred baseline, each line's centres those
    that centresAt gives for its baseline; none when no line within reach has a free place. */
template <typename CentresAt>
std::optional<juce::Point<double>> nearestFreePlace(const Pending& label, Baselines baselines,
                                                    const CentresAt& centresAt,
                                                    const PlacedLabels& placed)
{
    if (baselines.lowest > baselines.highest)
        return std::nullopt;
    const auto preferred = label.preferred;
    const auto origin = std::clamp(preferred.y, baselines.lowest, baselines.highest);
    const auto step = lineStep * label.fontSize;

    std::optional<juce::Point<double>> nearest;
    auto nearestDistance = std::numeric_limits<double>::infinity();
    bool upDone = false, downDone = false;
    for (int line = 0; line < maxLinesTried && !(upDone && downDone); ++line)
    {
        // The origin's line, then one up and one down from it in turn.
        const bool up = line % 2 == 1;
        auto& done = up ? upDone : downDone;
        const auto baseline = origin + (up ? -1.0 : 1.0) * ((line + 1) / 2) * step;
        const auto rise = std::abs(baseline - preferred.y);
        if (done || baseline < baselines.lowest || baseline > baselines.highest ||
            rise >= nearestDistance)
        {
            done = true;
            continue;
        }
        if (const auto x =
                nearestFreeCentre(label, baseline, centresAt(baseline), preferred.x, placed))
            if (const auto distance = std::hypot(*x - preferred.x, rise);
                distance < nearestDistance)
            {
                nearest = juce::Point<double>{*x, baseline};
                nearestDistance = distance;
            }
    }
    return nearest;
}

/** Where the label goes among the labels placed so far, its room taken there when it is free. */
LabelPlace placeLabel(const AreaLabel& areaLabel, const LabelFrame& frame, PlacedLabels& placed)
{
    const Pending label(areaLabel, frame);
    const auto take = [&label, &placed](juce::Point<double> place) -> LabelPlace
    {
        placed.add(label.roomAt(place));
        return {place.x, place.y, std::nullopt};
    };
    if (placed.isFree(label.roomAt(label.preferred)))
        return take(label.preferred);

    const auto inFrame = baselinesWithin(label, 0.0, frame.height);
    const auto bounds = boundsOf(label.rings.front());
    const auto inArea = baselinesWithin(label, std::max(0.0, static_cast<double>(bounds.top)),
                                        std::min(frame.height, static_cast<double>(bounds.bottom)));
    if (const auto inside = nearestFreePlace(
            label, inArea, [&](double baseline) { return centresInside(label, baseline, frame); },
            placed))
        return take(*inside);

    const Stretches frameCentres = {{label.halfWidth, frame.width - label.halfWidth}};
    if (const auto outside = nearestFreePlace(
            label, inFrame, [&frameCentres](double) { return frameCentres; }, placed))
    {
        auto place = take(*outside);
        const juce::Point<double> anchor{label.anchor.x, label.anchor.y};
        const auto from = label.textAt(*outside).nearestTo(anchor);
        if (from != anchor)
            place.leader = LabelLeader{from, anchor};
        return place;
    }
    return {label.preferred.x, label.preferred.y, std::nullopt};
}
} // namespace

std::vector<LabelPlace> placeLabels(const std::vector<AreaLabel>& labels, const LabelFrame& frame)
{
    PlacedLabels placed(frame.height, lineStep * frame.fontSize);
    std::vector<LabelPlace> places;
    places.reserve(labels.size());
    for (const auto& label : labels)
        places.push_back(placeLabel(label, frame, placed));
    return places;
}

double textWidth(const std::string& text)
{
    double width = 0.0;
    for (size_t index = 0; index < text.size(); ++index)
    {
        const auto byte = static_cast<unsigned char>(text[index]);
        if ((byte & 0xC0) == 0x80)
            continue;
        width += byte >= 0xE1 ? 1.0 : 0.6;
    }
    return width;
}
} // namespace tool
