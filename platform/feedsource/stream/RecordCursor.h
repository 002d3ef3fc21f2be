#pragma once
// The two positions of a record subject over a run of records (rows 0 .. count - 1):
// the host's current record, and the iterated record between BeginIteration and
// EndIteration, which nest; each level starts where the host stands. The record
// count is passed in, so the same rules serve every kind of record subject.
//
// MoveFirst on no records leaves no current record; MoveNext on the last record
// leaves the cursor there and answers 0; IsLast is 1 on the last record and when
// there are none.

#include <algorithm>
#include <vector>

class RecordCursor {
public:
    RecordCursor() = default;
    RecordCursor(const RecordCursor& other) : m_hostRow(other.m_hostRow), m_iterations(other.m_iterations) {}
    RecordCursor& operator=(const RecordCursor& other)
    {
        m_hostRow = other.m_hostRow;
        m_iterations = other.m_iterations;
        m_position = Top();
        return *this;
    }

    // The record the readers answer for, -1 when none.
    long Current() const { return *m_position; }
    long HostRow() const { return m_hostRow; }
    void SetHostRow(long row) { m_hostRow = row; }

    void BeginIteration()
    {
        m_iterations.push_back(m_hostRow);
        m_position = Top();
    }
    void EndIteration()
    {
        if (!m_iterations.empty())
            m_iterations.pop_back();
        m_position = Top();
    }

    void MoveFirst(size_t count) { *m_position = count == 0 ? -1 : 0; }
    int MoveNext(int step, size_t count)
    {
        const long last = static_cast<long>(count) - 1;
        if (*m_position < 0 || *m_position >= last || step <= 0)
            return 0;
        *m_position = std::min(last, *m_position + step);
        return 1;
    }
    int IsLast(size_t count) const { return (count == 0 || Current() == static_cast<long>(count) - 1) ? 1 : 0; }
    // Moves the position of the running iteration (the host's outside one).
    void MoveTo(long row) { *m_position = row; }

private:
    long* Top() { return m_iterations.empty() ? &m_hostRow : &m_iterations.back(); }

    long m_hostRow = -1;
    std::vector<long> m_iterations;
    // The running iteration's position, or the host's outside any; kept so that readers reach it in one load.
    long* m_position = Top();
};
