#include "host/tool/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tool
{
namespace
{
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

/** Where a label sits inside rings, the first the outer one: the middle of the widest stretch of
    their inside along the horizontal line through the middle of the outer ring, or the middle of
    its bounds. */
juce::Point<float> labelAnchor(const std::vector<Ring>& rings)
{
    const auto& outer = rings.front();
    auto top = outer.front().y;
    auto bottom = top;
    auto left = outer.front().x;
    auto right = left;
    for (const auto& point : outer)
    {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        left = std::min(left, point.x);
        right = std::max(right, point.x);
    }
    const auto middle = (top + bottom) / 2.0f;

    std::vector<float> crossings;
    for (const auto& ring : rings)
        for (size_t index = 0; index < ring.size(); ++index)
        {
            const auto& a = ring[index];
            const auto& b = ring[(index + 1) % ring.size()];
            if ((a.y <= middle) != (b.y <= middle))
                crossings.push_back(a.x + (middle - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    std::sort(crossings.begin(), crossings.end());

    juce::Point<float> anchor{(left + right) / 2.0f, middle};
    float widest = -1.0f;
    for (size_t index = 0; index + 1 < crossings.size(); index += 2)
        if (crossings[index + 1] - crossings[index] > widest)
        {
            widest = crossings[index + 1] - crossings[index];
            anchor.x = (crossings[index] + crossings[index + 1]) / 2.0f;
        }
    return anchor;
}
} // namespace

LabelPlace labelPlace(const SliceArea& area, const std::string& text, double fontSize,
                      double frameWidth)
{
    const auto anchor = labelAnchor(labelRings(area));
    const auto halfWidth = std::min(textWidth(text) * fontSize / 2.0, frameWidth / 2.0);
    // The baseline lies below the anchor by about half the height of a capital.
    return {std::clamp(static_cast<double>(anchor.x), halfWidth, frameWidth - halfWidth),
            anchor.y + 0.35 * fontSize};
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
