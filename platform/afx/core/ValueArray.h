#pragma once
// The values of one numeric column (a stream's measurements, a layer's attribute, offsets), kept
// in the least room that gives every value back with its bits:
// - once, while every value is the same (a column the source leaves empty, or one setting);
// - for 32-bit integers, as the first of a run that counts up by one (message ids);
// - as 16-bit integers of a fixed number of decimals, while every value is such a decimal (levels
//   of one decimal, codes, channels);
// - for 64-bit types, as 32-bit integers of a fixed number of decimals (positions of seven
//   decimals, offsets into texts);
// - as the values themselves otherwise.
// A value takes a form only when the form gives back its very bits, so NaN stays NaN, -0.0 stays
// apart from 0.0 and nothing is rounded. The form only ever widens: a value that does not fit
// re-encodes the values held so far in the narrowest form that holds them all.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

// Gives back a container's room for elements that did not come, when it is more than an eighth
// of what it holds.
template <typename Container>
void ReleaseSpareRoom(Container& values)
{
    if (values.capacity() - values.size() > values.size() / 8)
        values.shrink_to_fit();
}

template <typename T>
class ValueArray {
public:
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    [[nodiscard]] bool empty() const noexcept { return m_size == 0; }
    // Inline: the drawing, the writers, the indexes and the record loops read every value.
    [[nodiscard]] T operator[](std::size_t at) const noexcept
    {
        switch (m_form) {
        case Form::Same: return m_same;
        case Form::Ramp:
            if constexpr (kHasRamp)
                return static_cast<T>(static_cast<std::int64_t>(m_same) + static_cast<std::int64_t>(at));
            break;
        case Form::Small: return Decode(m_small[at], m_decimals);
        case Form::Medium: return Decode(m_medium[at], m_decimals);
        case Form::Each: break;
        }
        return m_each[at];
    }
    // The value as a double. A float held as a decimal code reads as the double of that decimal,
    // which is the float's shortest decimal form (floats lie far closer together than decimals of
    // at most five digits); any other value as `convert` makes it.
    template <typename Convert>
    [[nodiscard]] double AsNumber(std::size_t at, const Convert& convert) const noexcept
    {
        if constexpr (std::is_same_v<T, float>) {
            if (m_form == Form::Small) {
                const std::int16_t code = m_small[at];
                if (code >= -kSmallLimit)
                    return static_cast<double>(code) / kPowers[m_decimals];
            }
        }
        return convert((*this)[at]);
    }
    [[nodiscard]] T back() const noexcept { return (*this)[m_size - 1]; }
    // The values, one by one.
    [[nodiscard]] std::vector<T> Values() const
    {
        std::vector<T> values;
        values.reserve(m_size);
        for (std::size_t at = 0; at < m_size; ++at)
            values.push_back((*this)[at]);
        return values;
    }

    // For values held in ascending order: the first place whose value is not below `value`
    // (or, with `above`, is above it); size() when there is none.
    [[nodiscard]] std::size_t Bound(T value, bool above = false) const noexcept
    {
        std::size_t first = 0;
        std::size_t count = m_size;
        while (count > 0) {
            const std::size_t half = count / 2;
            const T at = (*this)[first + half];
            if (above ? !(value < at) : at < value) {
                first += half + 1;
                count -= half + 1;
            }
            else
                count = half;
        }
        return first;
    }

    // Gives back room made for values that did not come, when it is more than an eighth.
    void ReleaseSpareRoom()
    {
        ::ReleaseSpareRoom(m_small);
        ::ReleaseSpareRoom(m_medium);
        ::ReleaseSpareRoom(m_each);
        m_room = m_size;
    }

    // Bytes held for the values, for the memory figures.
    [[nodiscard]] std::size_t HeldBytes() const noexcept
    {
        return m_small.capacity() * sizeof(std::int16_t) + m_medium.capacity() * sizeof(std::int32_t) +
               m_each.capacity() * sizeof(T);
    }

    // Room for that many values, made in the form they take.
    void reserve(std::size_t values)
    {
        m_room = std::max(m_room, values);
        switch (m_form) {
        case Form::Same:
        case Form::Ramp: break;
        case Form::Small: m_small.reserve(values); break;
        case Form::Medium: m_medium.reserve(values); break;
        case Form::Each: m_each.reserve(values); break;
        }
    }
    void push_back(T value)
    {
        if (!StoreAtEnd(value)) {
            WidenFor(Repeated(value, 1));
            StoreAtEnd(value);
        }
    }
    // Appends `count` copies of the value.
    void AppendRepeated(std::size_t count, T value)
    {
        const ValueArray copies = Repeated(value, count);
        Append(copies);
    }
    void Set(std::size_t at, T value)
    {
        if (SameBits((*this)[at], value))
            return;
        if (m_form == Form::Same || m_form == Form::Ramp ||
            (m_form != Form::Each && !Holds(m_form, m_decimals, Repeated(value, 1))))
            WidenFor(Repeated(value, 1));
        std::int32_t code = 0;
        switch (m_form) {
        case Form::Same:
        case Form::Ramp: break;
        case Form::Small:
            Encode(value, m_decimals, kSmallLimit, code);
            m_small[at] = static_cast<std::int16_t>(code);
            Track(code, kSmallLimit);
            break;
        case Form::Medium:
            Encode(value, m_decimals, kMediumLimit, code);
            m_medium[at] = code;
            Track(code, kMediumLimit);
            break;
        case Form::Each: m_each[at] = value; break;
        }
    }
    // Keeps the values whose keep[i] is true, in order.
    void Compact(const std::vector<bool>& keep)
    {
        if (m_form == Form::Ramp && std::find(keep.begin(), keep.begin() + m_size, false) != keep.begin() + m_size)
            WidenFor(ValueArray());
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            if (!keep[i])
                continue;
            switch (m_form) {
            case Form::Same:
            case Form::Ramp: break;
            case Form::Small: m_small[out] = m_small[i]; break;
            case Form::Medium: m_medium[out] = m_medium[i]; break;
            case Form::Each: m_each[out] = m_each[i]; break;
            }
            ++out;
        }
        m_small.resize(m_form == Form::Small ? out : 0);
        m_medium.resize(m_form == Form::Medium ? out : 0);
        m_each.resize(m_form == Form::Each ? out : 0);
        m_size = out;
    }
    // Appends the values of the parts in order, freeing each part once copied.
    void AppendAll(const std::vector<ValueArray*>& parts)
    {
        std::size_t total = m_size;
        for (const ValueArray* part : parts)
            total += part->m_size;
        if (total > m_room)
            reserve(std::max(total, 2 * m_room));
        for (ValueArray* part : parts) {
            Append(*part);
            *part = ValueArray();
        }
    }
    // Adds a number to every value but the missing ones (integers only).
    void Offset(T by)
        requires std::is_integral_v<T>
    {
        const std::int64_t step = static_cast<std::int64_t>(by);
        switch (m_form) {
        case Form::Same:
            if (!SameBits(m_same, Missing()))
                m_same = static_cast<T>(m_same + by);
            return;
        case Form::Ramp: m_same = static_cast<T>(m_same + by); return;
        case Form::Small:
        case Form::Medium:
            // Codes that would leave their range move to wider ones first.
            if (m_form == Form::Small && kHasMedium && m_largest + std::abs(step) > kSmallLimit)
                ConvertTo(Form::Medium, 0);
            if (m_largest + std::abs(step) <= LimitOf(m_form)) {
                OffsetCodes(m_small, kSmallLimit, step);
                OffsetCodes(m_medium, kMediumLimit, step);
                m_largest += std::abs(step);
                return;
            }
            ConvertTo(Form::Each, 0);
            break;
        case Form::Each: break;
        }
        for (T& value : m_each)
            if (!SameBits(value, Missing()))
                value = static_cast<T>(value + by);
    }

private:
    enum class Form : std::uint8_t { Same, Ramp, Small, Medium, Each };

    // What each type may take: runs only 32-bit integers, 16-bit codes any type wider than them,
    // 32-bit codes the 64-bit types; integers never have decimals.
    static constexpr bool kWhole = std::is_integral_v<T>;
    static constexpr bool kHasRamp = kWhole && std::is_signed_v<T> && sizeof(T) == 4;
    static constexpr bool kHasSmall = sizeof(T) > 2;
    static constexpr bool kHasMedium = sizeof(T) == 8;
    static constexpr int kSmallDecimals = kWhole ? 0 : 4;
    static constexpr int kMediumDecimals = kWhole ? 0 : 9;
    // Codes run from -limit to limit; the two below stand for -0.0 and for the missing value.
    static constexpr std::int32_t kSmallLimit = std::numeric_limits<std::int16_t>::max() - 1;
    static constexpr std::int32_t kMediumLimit = std::numeric_limits<std::int32_t>::max() - 1;
    static constexpr std::int32_t kMissingSmall = std::numeric_limits<std::int16_t>::min();
    static constexpr std::int32_t kMissingMedium = std::numeric_limits<std::int32_t>::min();
    static constexpr std::array<double, 10> kPowers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

    // NaN for reals, the least value of signed integers, the largest of unsigned ones (an offset
    // or a length never is).
    static T Missing() noexcept
    {
        if constexpr (!kWhole)
            return std::numeric_limits<T>::quiet_NaN();
        else if constexpr (std::is_signed_v<T>)
            return std::numeric_limits<T>::min();
        else
            return std::numeric_limits<T>::max();
    }
    static bool SameBits(T a, T b) noexcept
    {
        if constexpr (kWhole)
            return a == b;
        else {
            using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
            return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
        }
    }
    static T DecodeAt(std::int32_t code, int decimals) noexcept
    {
        if constexpr (kWhole)
            return static_cast<T>(code);
        else
            return static_cast<T>(static_cast<double>(code) / kPowers[static_cast<std::size_t>(decimals)]);
    }
    static T Decode(std::int16_t code, int decimals) noexcept
    {
        return code >= -kSmallLimit ? DecodeAt(code, decimals) : Special(code == kMissingSmall);
    }
    static T Decode(std::int32_t code, int decimals) noexcept
    {
        return code >= -kMediumLimit ? DecodeAt(code, decimals) : Special(code == kMissingMedium);
    }
    // The value of a code below the limit: the missing value, or -0.0.
    static T Special(bool missing) noexcept
    {
        if constexpr (kWhole)
            return Missing();
        else
            return missing ? Missing() : -T(0);
    }
    // The code of the value at that many decimals within ±limit; false when it has none that
    // gives it back exactly.
    static bool Encode(T value, int decimals, std::int32_t limit, std::int32_t& code) noexcept
    {
        if (SameBits(value, Missing())) {
            code = -limit - 2;
            return true;
        }
        if constexpr (kWhole) {
            if constexpr (std::is_signed_v<T>) {
                if (value < -limit || value > limit)
                    return false;
            }
            else if (value > static_cast<std::uint32_t>(limit))
                return false;
            code = static_cast<std::int32_t>(value);
            return true;
        }
        else {
            if (SameBits(value, -T(0))) {
                code = -limit - 1;
                return true;
            }
            const double scaled = static_cast<double>(value) * kPowers[static_cast<std::size_t>(decimals)];
            if (!(scaled >= -limit && scaled <= limit))
                return false;
            const auto digits = static_cast<std::int32_t>(std::nearbyint(scaled));
            if (!SameBits(DecodeAt(digits, decimals), value))
                return false;
            code = digits;
            return true;
        }
    }
    static std::int32_t LimitOf(Form form) noexcept { return form == Form::Small ? kSmallLimit : kMediumLimit; }

    static ValueArray Repeated(T value, std::size_t count)
    {
        ValueArray copies;
        copies.m_same = value;
        copies.m_size = count;
        return copies;
    }
    void Track(std::int32_t code, std::int32_t limit) noexcept
    {
        if (code >= -limit)
            m_largest = std::max<std::int64_t>(m_largest, std::abs(static_cast<std::int64_t>(code)));
    }
    template <typename Code>
    static void OffsetCodes(std::vector<Code>& codes, std::int32_t limit, std::int64_t step)
    {
        for (Code& code : codes)
            if (code >= -limit)
                code = static_cast<Code>(code + step);
    }
    // A run that counts up by one: a run, or a single value (not the missing one).
    bool IsRun() const noexcept
    {
        return m_form == Form::Ramp || (m_form == Form::Same && m_size == 1 && !SameBits(m_same, Missing()));
    }
    // The values held and `more` make one run.
    bool Continues(const ValueArray& more) const noexcept
    {
        if constexpr (kHasRamp)
            return IsRun() && more.IsRun() &&
                   static_cast<std::int64_t>(more.m_same) ==
                       static_cast<std::int64_t>(m_same) + static_cast<std::int64_t>(m_size);
        else
            return false;
    }

    // Appends in the form held; false when the value does not fit it.
    bool StoreAtEnd(T value)
    {
        std::int32_t code = 0;
        switch (m_form) {
        case Form::Same:
            if (m_size != 0 && !SameBits(value, m_same)) {
                if (!Continues(Repeated(value, 1)))
                    return false;
                m_form = Form::Ramp;
                break;
            }
            m_same = value;
            break;
        case Form::Ramp:
            if (!Continues(Repeated(value, 1)))
                return false;
            break;
        case Form::Small:
            if (!Encode(value, m_decimals, kSmallLimit, code))
                return false;
            m_small.push_back(static_cast<std::int16_t>(code));
            Track(code, kSmallLimit);
            break;
        case Form::Medium:
            if (!Encode(value, m_decimals, kMediumLimit, code))
                return false;
            m_medium.push_back(code);
            Track(code, kMediumLimit);
            break;
        case Form::Each: m_each.push_back(value); break;
        }
        ++m_size;
        return true;
    }

    // Appends the values of another array, widening the form first when it does not take them.
    void Append(const ValueArray& more)
    {
        if (more.m_size == 0)
            return;
        if (m_size == 0 && m_form == Form::Same) {
            if (more.m_form != Form::Same)
                ConvertTo(more.m_form, more.m_decimals);
            if (more.m_form == Form::Same || more.m_form == Form::Ramp)
                m_same = more.m_same;
            if (more.m_form == Form::Same || more.m_form == Form::Ramp) {
                m_size = more.m_size;
                return;
            }
        }
        else if (Continues(more)) {
            m_form = Form::Ramp;
            m_size += more.m_size;
            return;
        }
        else if (m_form == Form::Same && more.m_form == Form::Same && SameBits(more.m_same, m_same)) {
            m_size += more.m_size;
            return;
        }
        if (m_form == Form::Same || m_form == Form::Ramp ||
            (m_form != Form::Each && !Holds(m_form, m_decimals, more)))
            WidenFor(more);
        if (m_form == more.m_form && m_decimals == more.m_decimals) {
            switch (m_form) {
            case Form::Same:
            case Form::Ramp: break;
            case Form::Small: m_small.insert(m_small.end(), more.m_small.begin(), more.m_small.end()); break;
            case Form::Medium: m_medium.insert(m_medium.end(), more.m_medium.begin(), more.m_medium.end()); break;
            case Form::Each: m_each.insert(m_each.end(), more.m_each.begin(), more.m_each.end()); break;
            }
            m_largest = std::max(m_largest, more.m_largest);
            m_size += more.m_size;
            return;
        }
        for (std::size_t at = 0; at < more.m_size; ++at)
            push_back(more[at]);
    }

    // Every value of `values` has a code in that form (Small or Medium) at that many decimals.
    static bool Holds(Form form, int decimals, const ValueArray& values)
    {
        if (values.m_size == 0)
            return true;
        std::int32_t code = 0;
        switch (values.m_form) {
        case Form::Same: return Encode(values.m_same, decimals, LimitOf(form), code);
        case Form::Ramp:
            return Encode(values.m_same, decimals, LimitOf(form), code) &&
                   Encode(values.back(), decimals, LimitOf(form), code);
        case Form::Small:
        case Form::Medium:
            return decimals >= values.m_decimals &&
                   values.m_largest *
                           static_cast<std::int64_t>(kPowers[static_cast<std::size_t>(decimals - values.m_decimals)]) <=
                       LimitOf(form);
        case Form::Each: break;
        }
        return false;
    }

    // Re-encodes the values held in the narrowest coded form (or the values themselves) that
    // also holds `more`.
    void WidenFor(const ValueArray& more)
    {
        if (m_form == Form::Each)
            return;
        const int least = m_form >= Form::Small ? m_decimals : 0;
        if constexpr (kHasSmall) {
            if (m_form <= Form::Small)
                for (int decimals = least; decimals <= kSmallDecimals; ++decimals)
                    if (Holds(Form::Small, decimals, *this) && Holds(Form::Small, decimals, more))
                        return ConvertTo(Form::Small, decimals);
        }
        if constexpr (kHasMedium) {
            if (m_form <= Form::Medium)
                for (int decimals = least; decimals <= kMediumDecimals; ++decimals)
                    if (Holds(Form::Medium, decimals, *this) && Holds(Form::Medium, decimals, more))
                        return ConvertTo(Form::Medium, decimals);
        }
        ConvertTo(Form::Each, 0);
    }

    // Re-encodes the values held in a coded form or as themselves; a value the form would not
    // give back (which the callers' tests rule out) sends them all to the values themselves
    // rather than lose it.
    void ConvertTo(Form form, int decimals)
    {
        if (form == Form::Same || form == Form::Ramp) {
            m_form = form;
            return;
        }
        const std::size_t room = std::max(m_room, m_size + 1);
        std::vector<std::int16_t> small;
        std::vector<std::int32_t> medium;
        std::int64_t largest = 0;
        bool exact = true;
        const auto code = [&](std::size_t at) {
            std::int32_t value = 0;
            exact = exact && Encode((*this)[at], decimals, LimitOf(form), value);
            if (value >= -LimitOf(form))
                largest = std::max<std::int64_t>(largest, std::abs(static_cast<std::int64_t>(value)));
            return value;
        };
        if (form == Form::Small) {
            small.reserve(room);
            for (std::size_t at = 0; at < m_size && exact; ++at)
                small.push_back(static_cast<std::int16_t>(code(at)));
        }
        else if (form == Form::Medium) {
            medium.reserve(room);
            for (std::size_t at = 0; at < m_size && exact; ++at)
                medium.push_back(code(at));
        }
        if (form == Form::Each || !exact) {
            std::vector<T> each;
            each.reserve(room);
            for (std::size_t at = 0; at < m_size; ++at)
                each.push_back((*this)[at]);
            m_each = std::move(each);
            form = Form::Each;
            decimals = 0;
            largest = 0;
            small.clear();
            medium.clear();
        }
        m_small = std::move(small);
        m_medium = std::move(medium);
        m_form = form;
        m_decimals = static_cast<std::uint8_t>(decimals);
        m_largest = largest;
    }

    std::vector<std::int16_t> m_small;
    std::vector<std::int32_t> m_medium;
    std::vector<T> m_each;
    T m_same{};  // the one value, or a run's first
    std::size_t m_size = 0;
    std::size_t m_room = 0;
    std::int64_t m_largest = 0;  // the largest magnitude of a code held
    Form m_form = Form::Same;
    std::uint8_t m_decimals = 0;
};
