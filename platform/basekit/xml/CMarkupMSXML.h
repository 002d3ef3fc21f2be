#pragma once
// CMarkupMSXML: walks and edits an XML document element by element. There is a current
// level (the element whose children are walked; at first the document) and a current
// element on it (none at first). FindElem moves forward on the level, IntoElem makes the
// current element the level, OutOfElem goes back up. Files declared in GBK, GB2312 or
// GB18030 (or undeclared and not UTF-8) are read correctly; files are written in UTF-8, atomically. Line breaks inside
// attribute values survive a round trip. A document nested deeper than kMaxDepth is refused: removing
// or writing its elements would recurse and indent as deep as the input goes.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <memory>

class CMarkupMSXML {
public:
    CMarkupMSXML();
    CMarkupMSXML(const CMarkupMSXML&) = delete;
    CMarkupMSXML& operator=(const CMarkupMSXML&) = delete;
    ~CMarkupMSXML();

    // Levels of nodes below the document that a loaded document may have.
    static constexpr int kMaxDepth = 16;

    // FALSE for a missing, unreadable, malformed or too deeply nested file, with the reason in
    // pError when given; the document is then empty.
    BOOL Load(const CString& strPath, CString* pError = nullptr);
    // FALSE with the reason in pError when the file could not be written; the old one then stays.
    BOOL Save(const CString& strPath, CString* pError = nullptr);
    // The document as UTF-8 text, and from it (refused as Load refuses).
    CString GetDoc() const;
    BOOL SetDoc(const CString& strXml);

    // The next element named strName (any element when empty) after the current one.
    BOOL FindElem(const CString& strName = CString());
    BOOL IntoElem();
    BOOL OutOfElem();
    // Adds an element after the current one (at the end when there is none) and makes it
    // current. A document holds one root element: a second is refused.
    BOOL AddElem(const CString& strName, const CString& strData = CString());
    // Removes the current element; the element before it becomes current.
    BOOL RemoveElem();
    CString GetTagName() const;

    BOOL SetAttrib(const CString& strName, const CString& strValue);
    BOOL SetAttrib(const CString& strName, int nValue);
    BOOL SetAttrib(const CString& strName, double dValue);
    BOOL AddAttrib(const CString& strName, const CString& strValue) { return SetAttrib(strName, strValue); }
    BOOL AddAttrib(const CString& strName, int nValue) { return SetAttrib(strName, nValue); }
    BOOL AddAttrib(const CString& strName, double dValue) { return SetAttrib(strName, dValue); }
    // Empty when the attribute is missing.
    CString GetAttrib(const CString& strName) const;
    // The text content of the current element.
    CString GetData() const;

    // Rewinds to the document level with no current element.
    void ResetPos();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
