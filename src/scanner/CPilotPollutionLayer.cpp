#include "scanner/CPilotPollutionLayer.h"

#include "feedsource/IDataStream.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"

#include <algorithm>

namespace {

// A line symbol drawn in another colour, style and size while the object lives.
class SymbolLook {
public:
    SymbolLook(moLib::CMoSymbol& symbol, COLORREF colour, short style, short size)
        : m_symbol(symbol), m_colour(symbol.GetColor()), m_style(symbol.GetStyle()), m_size(symbol.GetSize())
    {
        m_symbol.SetColor(colour);
        m_symbol.SetStyle(style);
        m_symbol.SetSize(size);
    }
    ~SymbolLook()
    {
        m_symbol.SetColor(m_colour);
        m_symbol.SetStyle(m_style);
        m_symbol.SetSize(m_size);
    }
    SymbolLook(const SymbolLook&) = delete;
    SymbolLook& operator=(const SymbolLook&) = delete;

private:
    moLib::CMoSymbol& m_symbol;
    COLORREF m_colour;
    short m_style;
    short m_size;
};

constexpr COLORREF kMainLineColour = 0xFF0000;  // blue
constexpr COLORREF kPolluterLineColour = 0x000000;

}  // namespace

CPilotPollutionLayer::CPilotPollutionLayer(CGeopane* view) : CScannerLayer(view)
{
    m_strValueField = "PCCOUNT";
    m_nRenderMode = 0;
    m_strCaption = "初始化导频污染图层...";
}

ISubject* CPilotPollutionLayer::StreamView()
{
    ISubject* subject = m_pObserver->GetSubject();
    IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    return stream ? stream->GetSubject(IDataStream::kStreamViewSubject) : nullptr;
}

void CPilotPollutionLayer::InitData(ISubject* subject)
{
    if (!subject)
        return;
    if (const IDataStream* stream = subject->GetDataStream())
        m_nNborFieldCount = std::max(stream->GetFieldCount("UARFCN_Scan"), 0);
    m_scanNames = ScanEntryNames(m_nNborFieldCount);
    if (CreateMapLayer())
        LoadAnalysis(subject);
}

void CPilotPollutionLayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    AddScanRecord(records, fields, subject);
}

void CPilotPollutionLayer::AddScanRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    const int count = subject->GetCellCount();
    if (count <= 0 || subject->GetScanMessageID() <= 0)
        return;
    // A sample whose list does not match its count has no attributes to show: no point.
    const std::vector<CString>* list = subject->GetCellList();
    if (!list || static_cast<int>(list->size()) != count)
        return;
    const std::optional<std::pair<double, double>> position = AnalysedSamplePosition(subject);
    if (!position)
        return;
    m_dPointValue = count;
    TakeAnalysedCells(subject);
    AddPointRecord(records, fields, m_pStreamView, position->first, position->second);
}

CString CPilotPollutionLayer::GetScanLevelText(int messageId, int code, int channel)
{
    CString text;
    ISubject* view = StreamView();
    if (!view)
        return text;
    const SampleIteration sample(view, messageId);
    for (int i = 0; i < m_nNborFieldCount; ++i) {
        double scannedCode = -255.0;
        double scannedChannel = -255.0;
        if (view->GetIEValue(m_scanNames.code[i], scannedCode) && scannedCode == code &&
            view->GetIEValue(m_scanNames.channel[i], scannedChannel) && scannedChannel == channel &&
            view->GetIEText(m_scanNames.level[i], text))
            return text;
    }
    text.Empty();
    return text;
}

CString CPilotPollutionLayer::MainCellLabel(int messageId, int code, int channel, const CString&)
{
    return GetScanLevelText(messageId, code, channel);
}

CString CPilotPollutionLayer::ListedCellLabel(int messageId, int code, int channel)
{
    return GetScanLevelText(messageId, code, channel);
}

void CPilotPollutionLayer::ClearLineCache()
{
    CScannerLayer::ClearLineCache();
    m_allMainLines.clear();
    m_allPolluterLines.clear();
    m_bLinesFilled = false;
}

bool CPilotPollutionLayer::FillAllLineCaches()
{
    if (!m_bLinesFilled) {
        m_bLinesFilled = true;
        for (std::size_t place = 0; place < m_featureIndex.GetCount(); ++place) {
            const int messageId = m_featureIndex.At(place).id;
            GetServingLines(messageId, m_allMainLines);
            GetNeighbourLines(messageId, m_allPolluterLines);
        }
    }
    return !m_mapServingLineCache.empty() || !m_mapNeighbourLineCache.empty();
}

void CPilotPollutionLayer::ShowCellLines()
{
    if (ViewAccess::GetMapMgr(m_pView).IsCellLayerVisible(GetProtocolType()) && FillAllLineCaches()) {
        {
            const SymbolLook look(m_lineSymbols[0], kMainLineColour, 0, 2);
            m_vecServingLines.swap(m_allMainLines);
            DrawCellLines(1, 1, 0);
            m_vecServingLines.swap(m_allMainLines);
        }
        const SymbolLook look(m_lineSymbols[3], kPolluterLineColour, 0, 1);
        m_vecNeighbourLines.swap(m_allPolluterLines);
        DrawCellLines(0, 1, 0);
        m_vecNeighbourLines.swap(m_allPolluterLines);
    }
    CCoverageLayer::ShowCellLines();
}
