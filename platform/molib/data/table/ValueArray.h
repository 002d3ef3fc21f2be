#pragma once
// The values of one numeric column of a layer: kept once while every feature has the same one
// (a column the source leaves empty, filled with one placeholder), in an array of a value per
// feature from the first feature that differs. Values are the same when their bits are, so a
// column of NaN stays one value and -0.0 differs from 0.0.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace moLib {

template <typename T>
class ValueArray {
public:
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    // Inline: the drawing, the writers and the indexes read every feature's value.
    [[nodiscard]] T operator[](std::size_t feature) const noexcept { return m_varied ? m_each[feature] : m_same; }

    // Room for that many features, made when the features first differ.
    void reserve(std::size_t features)
    {
        if (m_varied)
            m_each.reserve(features);
        else
            m_room = features;
    }
    void push_back(T value)
    {
        if (!m_varied && m_size != 0 && !Same(value, m_same))
            Vary();
        if (m_varied)
            m_each.push_back(value);
        else
            m_same = value;
        ++m_size;
    }
    void Set(std::size_t feature, T value)
    {
        if (!m_varied && Same(value, m_same))
            return;
        if (!m_varied)
            Vary();
        m_each[feature] = value;
    }
    // Keeps the values of the features whose keep[i] is true, in order.
    void Compact(const std::vector<bool>& keep)
    {
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_size; ++i) {
            if (!keep[i])
                continue;
            if (m_varied)
                m_each[out] = m_each[i];
            ++out;
        }
        if (m_varied)
            m_each.resize(out);
        m_size = out;
    }

private:
    static bool Same(T a, T b) noexcept
    {
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
        return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
    }
    void Vary()
    {
        m_each.reserve(m_room > m_size ? m_room : m_size + 1);
        m_each.assign(m_size, m_same);
        m_varied = true;
    }

    std::vector<T> m_each;
    T m_same{};
    std::size_t m_size = 0;
    std::size_t m_room = 0;
    bool m_varied = false;
};

}  // namespace moLib
