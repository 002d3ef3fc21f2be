#pragma once
// Numbers kept per message id without an object per message: one flat array, appended in the
// order points are added (the samples of a stream come in id order) and sorted when looked up
// after an addition out of order. A later number of an id replaces the earlier.

#include <optional>
#include <utility>
#include <vector>

class MessageValues {
public:
    void Set(int id, double value);
    [[nodiscard]] std::optional<double> Find(int id);

private:
    std::vector<std::pair<int, double>> m_values;
    // The ids are strictly ascending.
    bool m_ordered = true;
};
