#pragma once
// A subject whose records are, in order, the rows of columns it holds in memory: a reader of
// all its records may read the columns instead of moving the cursor. A row's value of a column
// is what the subject's readers answer on that record under the column's name (GetIEValue and
// GetNborValue: the number, none when it is missing; GetIEText and GetNborText: the row's text,
// none when it is empty), and its MessageID the one GetCurMessageID answers.

class LogStreamData;

class IRecordColumns {
public:
    virtual ~IRecordColumns() = default;
    // Null when the records are to be read one by one.
    [[nodiscard]] virtual const LogStreamData* GetRecordColumns() const = 0;
};
