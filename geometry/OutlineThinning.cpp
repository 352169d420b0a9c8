#include "geometry/OutlineThinning.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** The directions, seen from the first point of a run, in which its last point may lie so that
    every point between stays within tolerance of the line joining them, as angles from the first
    direction that constrained them; and how far the farthest point between lies, which the last
    point must reach, so that each falls beside the line and not beyond its end. */
class Sleeve
{
public:
    explicit Sleeve(juce::Point<float> from) : anchor(from) {}

    /** Whether the point may end the run: it lies in the sleeve. */
    bool admits(juce::Point<float> point) const
    {
        const auto [distance, angle] = seen(point);
        if (distance < farthest)
            return false;
        return !constrained || (angle >= low && angle <= high);
    }

    /** Narrows the sleeve so that the point may be passed over. */
    void pass(juce::Point<float> point)
    {
        const auto [distance, angle] = seen(point);
        farthest = std::max(farthest, distance);
        if (distance <= OutlineThinning::tolerance)
            return; // any line from the anchor passes close enough
        const double halfWidth = std::asin(OutlineThinning::tolerance / distance);
        if (!constrained)
        {
            constrained = true;
            first = std::atan2(static_cast<double>(point.y) - anchor.y,
                               static_cast<double>(point.x) - anchor.x);
            low = -halfWidth;
            high = halfWidth;
            return;
        }
        low = std::max(low, angle - halfWidth);
        high = std::min(high, angle + halfWidth);
    }

private:
    struct Seen
    {
        double distance;
        double angle; ///< from first, within (-pi, pi]
    };

    Seen seen(juce::Point<float> point) const
    {
        const double dx = static_cast<double>(point.x) - anchor.x;
        const double dy = static_cast<double>(point.y) - anchor.y;
        double angle = constrained ? std::atan2(dy, dx) - first : 0.0;
        if (angle > pi)
            angle -= 2.0 * pi;
        else if (angle <= -pi)
            angle += 2.0 * pi;
        return {std::hypot(dx, dy), angle};
    }

    juce::Point<float> anchor;
    double farthest = 0.0;
    bool constrained = false;
    double first = 0.0;
    double low = 0.0;
    double high = 0.0;
};

bool isFinite(juce::Point<float> point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool near(juce::Point<float> a, juce::Point<float> b)
{
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y) <=
           OutlineThinning::closeTogether;
}
} // namespace

Ring OutlineThinning::thinned(const Ring& ring)
{
    if (ring.size() < 3)
        return ring;
    Ring kept{ring.front()};
    Sleeve sleeve{ring.front()};
    // ring[i - 1] is dropped when ring[i] may end the run that passes over it.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
    {
        const auto& point = ring[i];
        const auto& next = ring[i + 1];
        sleeve.pass(point);
        if (isFinite(point) && isFinite(next) && near(ring[i - 1], point) && near(point, next) &&
            sleeve.admits(next))
            continue;
        kept.push_back(point);
        sleeve = Sleeve{point};
    }
    kept.push_back(ring.back());
    return kept;
}
