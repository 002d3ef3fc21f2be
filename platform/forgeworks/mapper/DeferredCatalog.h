#pragma once
// A catalog made on its first use and kept until forgotten, or kept in step by its owner: a
// project opens without reading what it may never need.

#include <functional>
#include <optional>

template <typename Catalog>
class DeferredCatalog {
public:
    explicit DeferredCatalog(std::function<Catalog()> make) : m_make(std::move(make)) {}

    Catalog* operator->() { return &Get(); }
    Catalog& Get()
    {
        if (!m_made)
            m_made.emplace(m_make());
        return *m_made;
    }
    // Made again on the next use.
    void Forget() { m_made.reset(); }

private:
    std::function<Catalog()> m_make;
    std::optional<Catalog> m_made;
};
