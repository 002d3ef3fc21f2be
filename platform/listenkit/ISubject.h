#pragma once
// ISubject: a data source the system's layers watch (query results, a stream's samples,
// a scanner analysis). The base keeps the attached observers and runs the notifications;
// each kind of subject overrides the cursor and readers it offers. A reader a kind does
// not offer answers 0 ("not read") and leaves its out-argument alone.
//
// Cursor rules every kind follows (the record loops of the layers rely on them):
// IsEmpty is 1 without records; IsLastRecord is 1 while the cursor stands on the last
// record (and on an empty subject); MoveNext on the last record leaves the cursor there;
// GetCurMessageID is negative when there is no current record.
//
// Notification rules: Attach twice is one attachment; observers are told in attach
// order; an observer that detaches (or is destroyed) during a notification is not told
// afterwards; a notification caused while the subject is already notifying is dropped,
// so an observer that reacts by changing the subject cannot re-enter it. A subject
// destroyed while observers are attached detaches them first.

#include "afx/core/CString.h"

#include <vector>

class IObserver;
class IDataStream;

class ISubject {
public:
    ISubject() = default;
    ISubject(const ISubject&) = delete;
    ISubject& operator=(const ISubject&) = delete;
    virtual ~ISubject();

    // Observers. Attach and Detach keep the observer's own list in step.
    void Attach(IObserver* pObserver);
    void Detach(IObserver* pObserver);
    const std::vector<IObserver*>& GetObservers() const { return m_vecObservers; }
    bool IsNotifying() const { return m_bNotifying; }

    // Data changed: every observer's Update.
    virtual void Notify();
    // Current record changed: every observer's UpdatePosition except the sender.
    void NotifyPosition(IObserver* pSender);

    // Common to every kind.
    virtual CString GetName() const { return m_strName; }
    virtual void SetName(const CString& strName) { m_strName = strName; }
    virtual void SetIndexField(const CString& strField) { m_strIndexField = strField; }
    CString GetIndexField() const { return m_strIndexField; }
    virtual void ClearData() {}
    virtual IDataStream* GetDataStream() const { return nullptr; }
    virtual int GetSubjectType() const { return 0; }
    virtual int GetStatKey() const { return 0; }
    virtual int GetChangeKind() const { return m_nChangeKind; }
    virtual void SetChangeKind(int nKind) { m_nChangeKind = nKind; }

    // The host's current record. Both make the record with that key current (LocateRecord)
    // and tell the other observers; the sender already knows. Nonzero when the record exists.
    virtual int SelectRecord(int nKey, IObserver* pSender);
    virtual int SetCurMessage(int nMessageID, IObserver* pSender);

    // Cursor.
    virtual int IsEmpty() { return 1; }
    virtual void BeginIteration() {}
    virtual void EndIteration() {}
    virtual void MoveFirst() {}
    virtual int MoveNext(int nStep = 1);
    virtual int IsLastRecord() { return 1; }
    virtual int GetRecordTotal() { return 0; }
    virtual int GetRecordCount() { return GetRecordTotal(); }
    virtual int LocateRecord(int nKey);
    virtual int GetCurMessageID() { return -1; }

    // Current-record readers of the query subjects (cells, check results).
    virtual int GetFieldValue(const CString& strField, double& dValue);
    virtual int GetFieldText(const CString& strField, CString& strValue);
    virtual CString GetFieldString(const CString& strField);
    virtual int GetFieldNames(int nMax, std::vector<CString>& vecNames);
    virtual int LocateCell(int nCellSynIndex);
    virtual int GetChangedCellIndex() { return -1; }

    // Current-record readers of the stream-view subjects (a stream's samples).
    virtual int GetIEValue(const CString& strField, double& dValue);
    virtual int GetIEText(const CString& strField, CString& strValue);
    virtual int GetNborValue(const CString& strField, double& dValue);
    virtual int GetNborText(const CString& strField, CString& strValue);
    virtual int GetValueByID(int nIEID, double& dValue);
    virtual int GetIEValueByID(int nIEID, double& dValue);
    virtual int ReadValueByID(int nIEID, double& dValue);
    virtual int GetEventName(int nIndex, CString& strName);
    virtual int GetRecordProtocol() { return 0; }

    // The names the map window's own code reads with; they answer what the stream-view
    // readers answer.
    int GetCurFieldValue(const CString& strField, double& dValue) { return GetIEValue(strField, dValue); }
    int GetCurFieldText(const CString& strField, CString& strValue) { return GetIEText(strField, strValue); }
    int GetCurNborFieldValue(const CString& strField, double& dValue) { return GetNborValue(strField, dValue); }
    int GetCurNborFieldText(const CString& strField, CString& strValue) { return GetNborText(strField, strValue); }

    // Current-record readers of the scanner analysis subjects.
    virtual int GetScanMessageID() { return -1; }
    // "UARFCN/CPI" text of the main cell, empty when none.
    virtual CString GetMainCell() { return {}; }
    virtual int GetCellCount() { return 0; }
    // "UARFCN/CPI" texts of the listed cells in the subject's order; null when none.
    virtual const std::vector<CString>* GetCellList() { return nullptr; }

private:
    std::vector<IObserver*> m_vecObservers;
    bool m_bNotifying = false;
    CString m_strName;
    CString m_strIndexField;
    int m_nChangeKind = 0;
};
