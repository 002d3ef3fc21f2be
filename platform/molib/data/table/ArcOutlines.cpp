#include "molib/data/table/ArcOutlines.h"

#include "molib/geometry/CircleVertices.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace moLib {

namespace {

// The disc vertex a point is, as an index of the unit circle, when it is one.
struct DiscVertex {
    int disc = -1;
    int index = 0;
};

bool Same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsDiscVertex(double x, double y, const Vertex& centre, double radius, int index)
{
    const Vertex& unit = UnitCircleVertices()[static_cast<std::size_t>(index)];
    return Same(centre.x + radius * unit.x, x) && Same(centre.y + radius * unit.y, y);
}

int Wrap(int index)
{
    const int n = static_cast<int>(UnitCircleVertices().size());
    return ((index % n) + n) % n;
}

// The disc vertex (x, y) is: tried first next to the last one found, then by its angle.
DiscVertex FindDiscVertex(double x, double y, const CircleHint& discs, const DiscVertex& last)
{
    const Vertex centre{discs.x, discs.y};
    if (last.disc >= 0) {
        // Outer rings run clockwise, so mostly down the disc's vertices.
        for (const int step : {-1, 1, 0}) {
            const int index = Wrap(last.index + step);
            if (IsDiscVertex(x, y, centre, discs.radii[last.disc], index))
                return {last.disc, index};
        }
    }
    const int n = static_cast<int>(UnitCircleVertices().size());
    const int near = static_cast<int>(std::lround(std::atan2(y - discs.y, x - discs.x) / (2.0 * std::numbers::pi) * n));
    for (int disc = 0; disc < discs.radiusCount && disc < 2; ++disc) {
        for (const int step : {0, 1, -1}) {
            const int index = Wrap(near + step);
            if (IsDiscVertex(x, y, centre, discs.radii[disc], index))
                return {disc, index};
        }
    }
    return {};
}

}  // namespace

std::uint32_t ArcOutlines::Keep(std::span<const double> x, std::span<const double> y, const CircleHint& discs)
{
    if (discs.radiusCount <= 0 || x.size() != y.size() || x.empty() || x.size() > Blocks<Vertex>::kRoom)
        return kNotKept;
    m_steps.Open(x.size());
    m_loose.Open(x.size());
    const std::uint32_t firstStep = m_steps.Next();
    const std::uint32_t firstLoose = m_loose.Next();
    std::uint32_t steps = 0;
    std::size_t loose = 0;
    DiscVertex last;
    bool inRun = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const DiscVertex vertex = FindDiscVertex(x[i], y[i], discs, last);
        if (vertex.disc < 0) {
            m_steps.Push(m_loose.Next());
            m_loose.Push({x[i], y[i]});
            ++steps;
            ++loose;
            inRun = false;
            last = {};
            continue;
        }
        if (inRun) {
            std::uint32_t& run = m_steps.Last();
            const std::uint32_t count = run & kMostInRun;
            const bool sameDisc = ((run & kSecondDisc) != 0) == (vertex.disc == 1);
            const int rise = Wrap(vertex.index - last.index);
            const bool falling = (run & kFalling) != 0;
            const bool follows = count == 1 ? (rise == 1 || rise == Wrap(-1)) : rise == (falling ? Wrap(-1) : 1);
            if (sameDisc && follows && count < kMostInRun) {
                if (count == 1 && rise != 1)
                    run |= kFalling;
                ++run;
                last = vertex;
                continue;
            }
        }
        m_steps.Push(kRun | (vertex.disc == 1 ? kSecondDisc : 0) |
                     (static_cast<std::uint32_t>(vertex.index) << kIndexShift) | 1u);
        ++steps;
        inRun = true;
        last = vertex;
    }
    const std::size_t room = sizeof(Outline) + steps * sizeof(std::uint32_t) + loose * sizeof(Vertex);
    if (room >= x.size() * 2 * sizeof(double)) {
        Drop(firstStep, firstLoose);
        return kNotKept;
    }
    m_outlines.Open(1);
    const std::uint32_t number = m_outlines.Next();
    m_outlines.Push({{discs.x, discs.y}, {discs.radii[0], discs.radii[1]}, firstStep, steps});
    // What is kept must come back as it was given.
    m_madeX.clear();
    m_madeY.clear();
    Make(number, m_madeX, m_madeY);
    if (m_madeX.size() != x.size() || std::memcmp(m_madeX.data(), x.data(), x.size_bytes()) != 0 ||
        std::memcmp(m_madeY.data(), y.data(), y.size_bytes()) != 0) {
        m_outlines.DropFrom(number);
        Drop(firstStep, firstLoose);
        return kNotKept;
    }
    return number;
}

void ArcOutlines::Clear()
{
    m_outlines.Clear();
    m_steps.Clear();
    m_loose.Clear();
}

void ArcOutlines::Drop(std::uint32_t steps, std::uint32_t loose)
{
    m_steps.DropFrom(steps);
    m_loose.DropFrom(loose);
}

void ArcOutlines::Make(std::uint32_t number, std::vector<double>& x, std::vector<double>& y) const
{
    const Outline& outline = m_outlines[number];
    const std::vector<Vertex>& unit = UnitCircleVertices();
    const int n = static_cast<int>(unit.size());
    const std::uint32_t* steps = &m_steps[outline.firstStep];
    for (std::uint32_t s = 0; s < outline.steps; ++s) {
        const std::uint32_t step = steps[s];
        if (!(step & kRun)) {
            x.push_back(m_loose[step].x);
            y.push_back(m_loose[step].y);
            continue;
        }
        const double radius = outline.radii[(step & kSecondDisc) ? 1 : 0];
        const int rise = (step & kFalling) ? n - 1 : 1;
        int index = static_cast<int>((step & ~(kRun | kFalling | kSecondDisc)) >> kIndexShift);
        for (std::uint32_t k = 0; k < (step & kMostInRun); ++k) {
            const Vertex& u = unit[static_cast<std::size_t>(index)];
            x.push_back(outline.centre.x + radius * u.x);
            y.push_back(outline.centre.y + radius * u.y);
            index = (index + rise) % n;
        }
    }
}

std::uint32_t ArcOutlines::Copy(const ArcOutlines& other, std::uint32_t number)
{
    Outline outline = other.m_outlines[number];
    const std::uint32_t* steps = &other.m_steps[outline.firstStep];
    m_steps.Open(outline.steps);
    m_loose.Open(outline.steps);
    outline.firstStep = m_steps.Next();
    for (std::uint32_t s = 0; s < outline.steps; ++s) {
        const std::uint32_t step = steps[s];
        if (step & kRun) {
            m_steps.Push(step);
            continue;
        }
        m_steps.Push(m_loose.Next());
        m_loose.Push(other.m_loose[step]);
    }
    m_outlines.Open(1);
    const std::uint32_t copied = m_outlines.Next();
    m_outlines.Push(outline);
    return copied;
}

}  // namespace moLib
