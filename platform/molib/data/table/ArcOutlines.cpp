/*
 * Packs polygon outlines into runs of consecutive circle vertices plus loose points, and unpacks
 * them again. Keep matches each point to a disc vertex, extends or starts a run, and then rebuilds
 * the outline through Make to compare it bit for bit, undoing its additions if the result differs
 * or saves no room. Steps, loose points and outlines sit in three block stores that refer to each
 * other by index, so Copy has to renumber what it takes from another instance.
 */
#include "molib/data/table/ArcOutlines.h"

#include "molib/geometry/CircleVertices.h"

#include <algorithm>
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

// Compares bits, so 0 and -0 differ, as they do in Keep's final comparison.
bool Same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Computes the vertex with the same expression as Make. The two must stay alike, or points matched
// here would not come back exactly.
bool IsDiscVertex(double x, double y, const Vertex& centre, double radius, const Vertex& unit)
{
    return Same(centre.x + radius * unit.x, x) && Same(centre.y + radius * unit.y, y);
}

// Index modulo n, for indexes a step or two off [0, n) and any others.
int Wrap(int index, int n)
{
    if (index >= 0 && index < n)
        return index;
    if (index < 0 && index >= -n)
        return index + n;
    if (index >= n && index < 2 * n)
        return index - n;
    return ((index % n) + n) % n;
}

// The discs' vertices with their centre and radii.
struct Discs {
    const CircleHint& hint;
    const std::vector<Vertex>& unit;
    // How far from a disc its vertices may lie: what rounding their sums can take off or add,
    // with a wide margin. Points farther off (an apex, a crossing on a chord) are none of its
    // vertices, which spares looking for their angle.
    double slack;

    Discs(const CircleHint& discs, const std::vector<Vertex>& unitCircle)
        : hint(discs), unit(unitCircle),
          slack(0x1p-40 * (std::abs(discs.x) + std::abs(discs.y) + 2 * std::max(discs.radii[0], discs.radii[1])))
    {}

    // Compares squares to avoid a root. At distance r + slack the difference of squares is exactly
    // slack * (2 * r + slack), the limit used.
    [[nodiscard]] bool Near(double x, double y, int disc) const
    {
        const double dx = x - hint.x;
        const double dy = y - hint.y;
        const double r = hint.radii[disc];
        return std::abs(dx * dx + dy * dy - r * r) <= slack * (2 * r + slack);
    }
};

// The disc vertex (x, y) is: tried first next to the last one found, then by its angle.
DiscVertex FindDiscVertex(double x, double y, const Discs& discs, const DiscVertex& last)
{
    const CircleHint& hint = discs.hint;
    const Vertex centre{hint.x, hint.y};
    const int n = static_cast<int>(discs.unit.size());
    // A run has a single bit for its disc, so no more than two radii can be told apart.
    const int count = std::min(hint.radiusCount, 2);
    bool near[2] = {};
    for (int disc = 0; disc < count; ++disc)
        near[disc] = discs.Near(x, y, disc);
    if (!near[0] && !near[1])
        return {};
    if (last.disc >= 0 && near[last.disc]) {
        // Outer rings run clockwise, so mostly down the disc's vertices.
        for (const int step : {-1, 1, 0}) {
            const int index = Wrap(last.index + step, n);
            if (IsDiscVertex(x, y, centre, hint.radii[last.disc], discs.unit[static_cast<std::size_t>(index)]))
                return {last.disc, index};
        }
    }
    // The angle gives the nearest index, negative for the lower half: with 360 vertices, straight
    // down is -90, which Wrap turns into 270. The neighbours are tried as well in case rounding
    // lands one off.
    const int around = static_cast<int>(std::lround(std::atan2(y - hint.y, x - hint.x) / (2.0 * std::numbers::pi) * n));
    for (int disc = 0; disc < count; ++disc) {
        if (!near[disc])
            continue;
        for (const int step : {0, 1, -1}) {
            const int index = Wrap(around + step, n);
            if (IsDiscVertex(x, y, centre, hint.radii[disc], discs.unit[static_cast<std::size_t>(index)]))
                return {disc, index};
        }
    }
    return {};
}

}  // namespace

std::uint32_t ArcOutlines::Keep(std::span<const double> x, std::span<const double> y, const CircleHint& discs)
{
    // The size limit lets all steps, and all loose points, of one outline fit in a single block,
    // since a point adds at most one of each.
    if (discs.radiusCount <= 0 || x.size() != y.size() || x.empty() || x.size() > Blocks<Vertex>::kRoom)
        return kNotKept;
    // Open must precede Next, which reads the last block, and it keeps this outline's steps
    // contiguous for Make.
    m_steps.Open(x.size());
    m_loose.Open(x.size());
    const std::uint32_t firstStep = m_steps.Next();
    const std::uint32_t firstLoose = m_loose.Next();
    std::uint32_t steps = 0;
    std::size_t loose = 0;
    const std::vector<Vertex>& unit = UnitCircleVertices();
    const int n = static_cast<int>(unit.size());
    const Discs onDiscs(discs, unit);
    DiscVertex last;
    bool inRun = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const DiscVertex vertex = FindDiscVertex(x[i], y[i], onDiscs, last);
        if (vertex.disc < 0) {
            // The step stores the index the point is about to get, so Next has to be read before
            // the push.
            m_steps.Push(m_loose.Next());
            m_loose.Push({x[i], y[i]});
            ++steps;
            ++loose;
            inRun = false;
            // Forgetting the last vertex makes the next search start from the angle.
            last = {};
            continue;
        }
        if (inRun) {
            std::uint32_t& run = m_steps.Last();
            const std::uint32_t count = run & kMostInRun;
            const bool sameDisc = ((run & kSecondDisc) != 0) == (vertex.disc == 1);
            const int rise = Wrap(vertex.index - last.index, n);
            const bool falling = (run & kFalling) != 0;
            // A run of one vertex has no direction yet and accepts either neighbour. For indexes
            // 5, 4, 3 the second point sets kFalling and the third must then fall too, giving one
            // run with count 3.
            const bool follows = count == 1 ? (rise == 1 || rise == n - 1) : rise == (falling ? n - 1 : 1);
            // The limit on count keeps the increment below from carrying into the index bits.
            if (sameDisc && follows && count < kMostInRun) {
                if (count == 1 && rise != 1)
                    run |= kFalling;
                ++run;
                last = vertex;
                continue;
            }
        }
        // The count starts at 1 in the low 20 bits, and the index lies between them and the disc
        // bit, in bits 20 to 28.
        m_steps.Push(kRun | (vertex.disc == 1 ? kSecondDisc : 0) |
                     (static_cast<std::uint32_t>(vertex.index) << kIndexShift) | 1u);
        ++steps;
        inRun = true;
        last = vertex;
    }
    const std::size_t room = sizeof(Outline) + steps * sizeof(std::uint32_t) + loose * sizeof(Vertex);
    // With a 16-byte Vertex, 60 points made of two runs and one loose point need 40 + 12 + 16 = 68
    // bytes against 960, so they are kept.
    if (room >= x.size() * 2 * sizeof(double)) {
        Drop(firstStep, firstLoose);
        return kNotKept;
    }
    m_outlines.Open(1);
    const std::uint32_t number = m_outlines.Next();
    // Stored before the check because Make finds the outline by its number.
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
    // Works only while the indexes lie in the last block of each store, which holds as Keep opens
    // room once, before its first push.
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
        // Adding n - 1 is stepping back by one modulo n: from index 5 it gives n + 4, which the
        // subtraction below brings to 4. Index 0 goes to n - 1.
        const int rise = (step & kFalling) ? n - 1 : 1;
        int index = static_cast<int>((step & ~(kRun | kFalling | kSecondDisc)) >> kIndexShift);
        for (std::uint32_t k = 0; k < (step & kMostInRun); ++k) {
            const Vertex& u = unit[static_cast<std::size_t>(index)];
            x.push_back(outline.centre.x + radius * u.x);
            y.push_back(outline.centre.y + radius * u.y);
            index += rise;
            if (index >= n)
                index -= n;
        }
    }
}

std::uint32_t ArcOutlines::Copy(const ArcOutlines& other, std::uint32_t number)
{
    Outline outline = other.m_outlines[number];
    const std::uint32_t* steps = &other.m_steps[outline.firstStep];
    m_steps.Open(outline.steps);
    // The number of steps is an upper bound for the loose points, as a step refers to at most one.
    m_loose.Open(outline.steps);
    outline.firstStep = m_steps.Next();
    for (std::uint32_t s = 0; s < outline.steps; ++s) {
        const std::uint32_t step = steps[s];
        // Runs index the shared unit circle and can be copied as they are; loose steps index the
        // other store and need a new number here.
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
