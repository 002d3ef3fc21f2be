#pragma once
// How a layer reads its fields from a subject's current record, worked out once per field list
// instead of once per record: a field named by an IE's map name is read under the IE's name, as
// text or as a number by the IE's value kind; any other field as text under its own name; the
// label field not at all. Each field, and the shape, is written through a field object found once
// per fields collection.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoFields.h"

#include <vector>

class FieldReadPlan {
public:
    // ownNames are read under their own names whatever IE has them as map name.
    explicit FieldReadPlan(std::vector<CString> ownNames = {}) : m_vecOwnNames(std::move(ownNames)) {}

    struct Read {
        CString source;  // the name the subject is asked for
        bool text = false;
        moLib::CMoField target;  // empty when the fields do not have it
        bool numericTarget = false;  // the target holds whole or real numbers
    };

    // The reads of names into fields; worked out again when either differs from the last call.
    std::vector<Read>& For(const std::vector<CString>& names, const moLib::CMoFields& fields);
    // While a Hold lives (a load adding records), the names list it holds stays as it is: that
    // list is compared once, not on every call.
    class Hold {
    public:
        Hold(FieldReadPlan& plan, const std::vector<CString>& names) : m_plan(plan)
        {
            m_plan.m_pHeldNames = &names;
            m_plan.m_pNames = nullptr;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { m_plan.m_pHeldNames = nullptr; }

    private:
        FieldReadPlan& m_plan;
    };
    // The "Shape" field of fields, found once per fields collection.
    moLib::CMoField& ShapeOf(const moLib::CMoFields& fields);
    // Forgets the plan (the IE table may have changed).
    void Clear();

private:
    std::vector<CString> m_vecOwnNames;
    std::vector<CString> m_vecNames;
    // The list the last call asked for, and the one a Hold holds.
    const std::vector<CString>* m_pNames = nullptr;
    const std::vector<CString>* m_pHeldNames = nullptr;
    moLib::CMoFields m_fields;
    std::vector<Read> m_vecReads;
    moLib::CMoFields m_shapeFields;
    moLib::CMoField m_shape;
};
