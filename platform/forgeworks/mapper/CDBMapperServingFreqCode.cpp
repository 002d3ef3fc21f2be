// The serving cell of a scanner sample: the pilot it scanned strongest, the main cell of the
// scanner analyses.
#include "forgeworks/mapper/CDBMapper.h"

#include "feedsource/IDataStream.h"
#include "listenkit/ISubject.h"

#include <string>

namespace {

// The subject's iteration stands on the message while the object lives.
class MessageVisit {
public:
    MessageVisit(ISubject& subject, int messageId) : m_subject(subject)
    {
        m_subject.BeginIteration();
        m_found = m_subject.LocateRecord(messageId) != 0;
    }
    ~MessageVisit() { m_subject.EndIteration(); }
    MessageVisit(const MessageVisit&) = delete;
    MessageVisit& operator=(const MessageVisit&) = delete;
    [[nodiscard]] bool Found() const { return m_found; }

private:
    ISubject& m_subject;
    bool m_found = false;
};

}  // namespace

int CDBMapper::GetServingFreqCode(IDataStream* pStream, int nMessageID, CString& strFreqCode)
{
    if (!pStream || !IDataStream::IsScannerKind(pStream->GetStreamType()))
        return 0;
    ISubject* view = pStream->GetSubject(IDataStream::kStreamViewSubject);
    if (!view)
        return 0;
    const MessageVisit visit(*view, nMessageID);
    if (!visit.Found())
        return 0;
    // The strongest entry with a level, channel and code; the first of equal levels.
    const int entries = pStream->GetFieldCount("UARFCN_Scan");
    double best = -255.0;
    std::string text;
    for (int i = 1; i <= entries; ++i) {
        const std::string n = std::to_string(i);
        double channel = -255.0;
        double code = -255.0;
        double level = -255.0;
        if (!view->GetIEValue(CString("UARFCN_Scan_" + n), channel) ||
            !view->GetIEValue(CString("CellParameterID_Scan_" + n), code) ||
            !view->GetIEValue(CString("PCCPCH_RSCP_Scan_" + n), level) || channel == -255.0 || code == -255.0 ||
            level == -255.0 || (!text.empty() && level <= best))
            continue;
        best = level;
        text = std::to_string(static_cast<int>(channel)) + "/" + std::to_string(static_cast<int>(code));
    }
    if (text.empty())
        return 0;
    strFreqCode = CString(text);
    return 1;
}
