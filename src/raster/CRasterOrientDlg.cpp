/*
 * Collects control points, each a longitude, a latitude and an image pixel, and turns them into a
 * world file. Typing in the decimal field rewrites degrees, minutes and seconds, and the other way
 * round, with m_bFilling stopping the echo. Adding a point appends one row to each of three lists
 * and one element to m_controlPoints; these four must stay parallel, because an index stands for
 * the same point in each. The fit reads the points back from the list texts, while the preview is
 * offered m_controlPoints. Confirming fits the points, writes the file and closes the dialog once
 * the write has succeeded.
 */
#include "raster/CRasterOrientDlg.h"

#include "afx/controls/CEdit.h"
#include "afx/dataexchange/DDV.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"
#include "raster/CBmpFrame.h"
#include "raster/CBmpScrollView.h"
#include "raster/DegreeText.h"
#include "raster/RasterTexts.h"
#include "raster/WorldFileWriter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kLonDegreesId = 3107;
constexpr int kLonMinutesId = 3109;
constexpr int kLonSecondsId = 3111;
constexpr int kLonDecimalId = 3211;
constexpr int kWestId = 3129;
constexpr int kLatDegreesId = 3113;
constexpr int kLatMinutesId = 3114;
constexpr int kLatSecondsId = 3116;
constexpr int kLatDecimalId = 3212;
constexpr int kSouthId = 3131;
constexpr int kPixelXId = 3119;
constexpr int kPixelYId = 3121;
constexpr int kLongitudeListId = 3123;
constexpr int kPixelListId = 3125;
constexpr int kLatitudeListId = 3127;
constexpr int kAddId = 3132;
constexpr int kDeleteId = 3133;
constexpr int kPreviewHolderId = 3134;
constexpr int kZoomId = 3213;
constexpr int kMaxPixel = 10000;
// Where the preview stands in the dialog's client area, in pixels; it reaches to the edges.
constexpr int kPreviewLeft = 12;
constexpr int kPreviewTop = 230;
// The highest seconds that still print as less than 60 with two decimals.
constexpr double kLastSeconds = 59.99;

constexpr const char* kZoomTexts[] = {"25%",  "50%",  "100%", "150%", "200%", "250%",
                                      "300%", "350%", "400%", "450%", "500%"};
// Runs parallel to kZoomTexts: the combo box index picks the factor, so both arrays need the same
// length and order.
constexpr float kZoomFactors[] = {0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f};
constexpr int kInitialZoom = 2;

// The fields, ranges and messages of one axis (longitude or latitude).
struct AxisFieldSet {
    int degreesId, minutesId, secondsId, decimalId, flagId;
    int limit;  // highest value of the axis
    int addLimit;  // highest degrees a point may have
    const char* decimalNotNumber;
    const char* decimalRange;
    const char* degreesRange;
    const char* above;
    const char* addDegrees;
    const char* addMinutes;
    const char* addSeconds;
};

// Indexed by the Axis enum, so longitude must come first. Typed fields may reach 180 or 90, but an
// added point stops at 179 or 89 degrees; with 59 minutes and 59.99 seconds on top it stays below
// the limit, so OnAdd needs no check of the sum.
constexpr AxisFieldSet kAxes[] = {
    {kLonDegreesId, kLonMinutesId, kLonSecondsId, kLonDecimalId, kWestId, 180, 179, rastertext::kLongitudeNotNumber,
     rastertext::kLongitudeRange, rastertext::kDegreesTo180, rastertext::kLongitudeAbove180,
     rastertext::kAddLongitudeDegrees, rastertext::kAddLongitudeMinutes, rastertext::kAddLongitudeSeconds},
    {kLatDegreesId, kLatMinutesId, kLatSecondsId, kLatDecimalId, kSouthId, 90, 89, rastertext::kLatitudeNotNumber,
     rastertext::kLatitudeRange, rastertext::kDegreesTo90, rastertext::kLatitudeAbove90,
     rastertext::kAddLatitudeDegrees, rastertext::kAddLatitudeMinutes, rastertext::kAddLatitudeSeconds},
};

void Warn(const char* message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

// A whole number's value; -1 (outside every range) for a text that is none.
double WholeValue(const CString& text)
{
    // An empty text passes the test and counts as 0, so a field left blank is accepted as zero.
    return IsWholeNumberText(text) ? DecimalTextValue(text) : -1;
}

double DecimalValue(const CString& text)
{
    // IsDecimalText takes no minus sign, so -1 cannot be confused with a value the user entered.
    return IsDecimalText(text) ? DecimalTextValue(text) : -1;
}

CString Formatted(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRasterOrientDlg, CDialog)
ON_BN_CLICKED(kAddId, &CRasterOrientDlg::OnAdd)
ON_BN_CLICKED(kDeleteId, &CRasterOrientDlg::OnDelete)
// The three lists: 3123, 3125 and 3127.
ON_CONTROL_RANGE(LBN_SELCHANGE, kLongitudeListId, kLatitudeListId, &CRasterOrientDlg::OnListSelChange)
ON_EN_KILLFOCUS(kPixelXId, &CRasterOrientDlg::OnPixelKillFocus)
ON_EN_KILLFOCUS(kPixelYId, &CRasterOrientDlg::OnPixelKillFocus)
ON_BN_CLICKED(kWestId, &CRasterOrientDlg::OnWest)
ON_BN_CLICKED(kSouthId, &CRasterOrientDlg::OnSouth)
ON_CBN_SELCHANGE(kZoomId, &CRasterOrientDlg::OnZoomChange)
ON_EN_CHANGE(kLonDecimalId, &CRasterOrientDlg::OnLongitudeDecimalChange)
ON_EN_CHANGE(kLatDecimalId, &CRasterOrientDlg::OnLatitudeDecimalChange)
ON_EN_CHANGE(kLonDegreesId, &CRasterOrientDlg::OnLongitudeFieldChange)
ON_EN_CHANGE(kLonMinutesId, &CRasterOrientDlg::OnLongitudeFieldChange)
ON_EN_CHANGE(kLonSecondsId, &CRasterOrientDlg::OnLongitudeFieldChange)
ON_EN_CHANGE(kLatDegreesId, &CRasterOrientDlg::OnLatitudeFieldChange)
ON_EN_CHANGE(kLatMinutesId, &CRasterOrientDlg::OnLatitudeFieldChange)
ON_EN_CHANGE(kLatSecondsId, &CRasterOrientDlg::OnLatitudeFieldChange)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRasterOrientDlg::CRasterOrientDlg(CWnd* parent) : CDialog(IDD, parent) {}

CRasterOrientDlg::~CRasterOrientDlg()
{
    // OnDestroy clears the pointer, so this acts just on a frame that is still there.
    // DestroyWindow also frees the frame object, so no delete may follow.
    if (m_pPreview)
        m_pPreview->DestroyWindow();
}

void CRasterOrientDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPixelListId, m_listPixel);
    DDX_Control(pDX, kLongitudeListId, m_listLongitude);
    DDX_Control(pDX, kLatitudeListId, m_listLatitude);
    DDX_Control(pDX, kZoomId, m_comboZoom);
    // The west and south flags are not exchanged here; the click handlers, OnAdd and
    // OnListSelChange keep them in step with their boxes.
    for (const Axis axis : {kLongitude, kLatitude}) {
        const AxisFieldSet& axisFields = kAxes[axis];
        AngleFields& fields = m_angles[axis];
        DDX_Text(pDX, axisFields.degreesId, fields.degrees);
        DDX_Text(pDX, axisFields.minutesId, fields.minutes);
        DDX_Text(pDX, axisFields.secondsId, fields.seconds);
        DDX_Text(pDX, axisFields.decimalId, fields.decimal);
    }
    DDX_Text(pDX, kPixelXId, m_nPixelX);
    // Each range check follows the exchange of its own field, since a failed check sends the focus
    // back to the control exchanged last. A failure makes UpdateData return FALSE.
    DDV_MinMaxInt(pDX, m_nPixelX, 0, kMaxPixel);
    DDX_Text(pDX, kPixelYId, m_nPixelY);
    DDV_MinMaxInt(pDX, m_nPixelY, 0, kMaxPixel);
}

BOOL CRasterOrientDlg::OnInitDialog()
{
    // The base class fills the edit fields through DoDataExchange, which raises change messages.
    // The flag keeps the handlers from converting half-filled fields. The combo box is attached in
    // that same call, so it can be filled only afterwards.
    m_bFilling = true;
    CDialog::OnInitDialog();
    m_bFilling = false;
    for (const char* text : kZoomTexts)
        m_comboZoom.AddString(text);
    m_comboZoom.SetCurSel(kInitialZoom);
    m_fZoom = kZoomFactors[kInitialZoom];

    CWnd* holder = GetDlgItem(kPreviewHolderId);
    if (!holder)
        return TRUE;
    CRect area;
    holder->GetClientRect(&area);
    m_pPreview = new CBmpFrame;
    m_pPreview->SetImagePath(m_strImagePath);
    m_pPreview->SetZoom(m_fZoom);
    // A frame that fails to be made has deleted itself.
    if (!m_pPreview->Create(nullptr, "地理位图", WS_CHILD | WS_VISIBLE, area, holder))
        m_pPreview = nullptr;
    return TRUE;
}

void CRasterOrientDlg::OnDestroy()
{
    // The frame goes with the dialog's window; the dialog object may live on.
    if (m_pPreview)
        m_pPreview->DestroyWindow();
    m_pPreview = nullptr;
    CDialog::OnDestroy();
}

void CRasterOrientDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before the dialog's controls exist; then there is nothing to place
    // yet.
    CWnd* holder = GetDlgItem(kPreviewHolderId);
    if (!holder)
        return;
    // A client area of 800 x 600 leaves 788 x 370 for the preview. The lower bound of 0 keeps a
    // very small or minimised window from giving negative sizes.
    const int width = std::max(0, cx - kPreviewLeft);
    const int height = std::max(0, cy - kPreviewTop);
    holder->MoveWindow(kPreviewLeft, kPreviewTop, width, height);
    if (m_pPreview)
        m_pPreview->MoveWindow(0, 0, width, height);
}

void CRasterOrientDlg::SetFieldText(int controlId, const CString& text)
{
    // The edit control sends its change message while SetDlgItemText is still running, so the
    // handler sees the flag set. The flag is then cleared rather than restored, so a caller that
    // sets it for a longer stretch would lose it here.
    m_bFilling = true;
    SetDlgItemText(controlId, text);
    m_bFilling = false;
}

void CRasterOrientDlg::RefuseField(int controlId, const char* message)
{
    Warn(message);
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(controlId)))
        edit->SetSel(0, -1);
}

void CRasterOrientDlg::OnLongitudeDecimalChange()
{
    OnDecimalChange(kLongitude);
}

void CRasterOrientDlg::OnLatitudeDecimalChange()
{
    OnDecimalChange(kLatitude);
}

void CRasterOrientDlg::OnLongitudeFieldChange()
{
    OnFieldChange(kLongitude);
}

void CRasterOrientDlg::OnLatitudeFieldChange()
{
    OnFieldChange(kLatitude);
}

void CRasterOrientDlg::OnDecimalChange(Axis axis)
{
    if (m_bFilling)
        return;
    const AxisFieldSet& axisFields = kAxes[axis];
    CString text;
    GetDlgItemText(axisFields.decimalId, text);
    if (!IsDecimalText(text)) {
        RefuseField(axisFields.decimalId, axisFields.decimalNotNumber);
        return;
    }
    // An empty field reads as 0 and so sets the other three fields to zero. The value has no sign;
    // west and south are held in the flag.
    const double value = DecimalTextValue(text);
    if (value > axisFields.limit) {
        RefuseField(axisFields.decimalId, axisFields.decimalRange);
        return;
    }
    // For example, 12.51 fills the fields with 12, 30 and 36.00.
    const DegreesMinutesSeconds angle = SplitDegrees(value);
    SetFieldText(axisFields.degreesId, Formatted("%d", angle.degrees));
    SetFieldText(axisFields.minutesId, Formatted("%d", angle.minutes));
    SetFieldText(axisFields.secondsId, Formatted("%.2f", angle.seconds));
}

void CRasterOrientDlg::OnFieldChange(Axis axis)
{
    if (m_bFilling)
        return;
    const AxisFieldSet& axisFields = kAxes[axis];
    CString degrees, minutes, seconds;
    GetDlgItemText(axisFields.degreesId, degrees);
    GetDlgItemText(axisFields.minutesId, minutes);
    GetDlgItemText(axisFields.secondsId, seconds);
    for (const auto& [id, text] :
         {std::pair{axisFields.degreesId, &degrees}, std::pair{axisFields.minutesId, &minutes}}) {
        if (!IsWholeNumberText(*text))
            return RefuseField(id, rastertext::kNotInteger);
    }
    if (!IsDecimalText(seconds))
        return RefuseField(axisFields.secondsId, rastertext::kNotNumber);
    // Compared as doubles before anything becomes an int, so a long row of digits is refused by
    // the range check instead of overflowing.
    const double degreeValue = DecimalTextValue(degrees);
    const double minuteValue = DecimalTextValue(minutes);
    const double secondValue = DecimalTextValue(seconds);
    if (degreeValue > axisFields.limit)
        return RefuseField(axisFields.degreesId, axisFields.degreesRange);
    if (minuteValue > 59)
        return RefuseField(axisFields.minutesId, rastertext::kMinutesRange);
    if (secondValue > kLastSeconds)
        return RefuseField(axisFields.secondsId, rastertext::kSecondsRange);
    // 12 degrees, 30 minutes and 36 seconds give 12 + 0.5 + 0.01 = 12.51, shown as 12.510000.
    const double value = degreeValue + minuteValue / 60 + secondValue * (1.0f / 3600);
    // Each part can be in range while the sum is not: 90 degrees 30 minutes of latitude passes the
    // checks above but makes 90.5.
    if (value > axisFields.limit)
        return RefuseField(axisFields.degreesId, axisFields.above);
    SetFieldText(axisFields.decimalId, Formatted("%.6f", value));
}

void CRasterOrientDlg::OnAdd()
{
    // Copies the controls into m_angles, m_nPixelX and m_nPixelY, which the rest of the method
    // reads. On failure the exchange has already told the user.
    if (!UpdateData(TRUE))
        return;
    struct Check {
        double value;
        double highest;
        const char* message;
        int controlId;
    };
    // Every value is tested before a list is touched, so a refused point leaves no partial row.
    // The order of the checks decides which message comes first: longitude, latitude, then pixel.
    // Text that is no number arrives as -1 and fails the same test.
    std::vector<Check> checks;
    for (const Axis axis : {kLongitude, kLatitude}) {
        const AxisFieldSet& axisFields = kAxes[axis];
        const AngleFields& fields = m_angles[axis];
        checks.push_back({WholeValue(fields.degrees), static_cast<double>(axisFields.addLimit), axisFields.addDegrees,
                          axisFields.degreesId});
        checks.push_back({WholeValue(fields.minutes), 59, axisFields.addMinutes, axisFields.minutesId});
        checks.push_back({DecimalValue(fields.seconds), kLastSeconds, axisFields.addSeconds, axisFields.secondsId});
    }
    checks.push_back({static_cast<double>(m_nPixelX), kMaxPixel, rastertext::kAddPixel, kPixelXId});
    checks.push_back({static_cast<double>(m_nPixelY), kMaxPixel, rastertext::kAddPixel, kPixelYId});
    for (const Check& check : checks) {
        if (check.value < 0 || check.value > check.highest) {
            Warn(check.message);
            GotoDlgCtrl(GetDlgItem(check.controlId));
            return;
        }
    }

    for (const Axis axis : {kLongitude, kLatitude}) {
        AngleFields& fields = m_angles[axis];
        const DegreesMinutesSeconds angle{static_cast<int>(DecimalTextValue(fields.degrees)),
                                          static_cast<int>(DecimalTextValue(fields.minutes)),
                                          static_cast<float>(DecimalTextValue(fields.seconds))};
        const bool negative = fields.flag != 0;
        if (axis == kLongitude)
            m_listLongitude.AddString(LongitudeEntry(angle, negative));
        else
            m_listLatitude.AddString(LatitudeEntry(angle, negative));
        // Flag and box are cleared together, so the next point starts as east and north unless the
        // user ticks a box again.
        fields.flag = 0;
        CheckDlgButton(kAxes[axis].flagId, BST_UNCHECKED);
    }
    // Rows are matched by index alone, so the lists must keep the order of insertion; a sorting
    // list box would pair a longitude with the wrong pixel.
    m_listPixel.AddString(PixelEntry(m_nPixelX, m_nPixelY));
    m_controlPoints.emplace_back(m_nPixelX, m_nPixelY);
    GotoDlgCtrl(GetDlgItem(kAxes[kLongitude].degreesId));
    RedrawPreview();

    // The fit judges the listed rows, so the point has to be added first and taken out again if it
    // spoils the set. The new point is the last row.
    if (!CheckPoints()) {
        const int added = m_listLongitude.GetCount() - 1;
        m_listLongitude.SetCurSel(added);
        DeleteEntry(added);
    }
}

void CRasterOrientDlg::OnDelete()
{
    // Asking one list is enough, because OnListSelChange puts the selection of all three on the
    // same row.
    const int index = m_listLongitude.GetCurSel();
    if (index < 0)
        return;
    DeleteEntry(index);
}

void CRasterOrientDlg::DeleteEntry(int index)
{
    if (index < 0 || index >= static_cast<int>(m_controlPoints.size()))
        return;
    // Removes the row from the three lists and the vector together; leaving one out would shift
    // every later point against its pixel.
    for (CListBox* list : {&m_listLongitude, &m_listLatitude, &m_listPixel})
        list->DeleteString(static_cast<UINT>(index));
    m_controlPoints.erase(m_controlPoints.begin() + index);
    RedrawPreview();
}

void CRasterOrientDlg::OnListSelChange(UINT senderId)
{
    CListBox* sender = senderId == kPixelListId      ? &m_listPixel
                       : senderId == kLatitudeListId ? &m_listLatitude
                                                     : &m_listLongitude;
    const int index = sender->GetCurSel();
    if (index < 0)
        return;
    // Setting a selection from code sends no LBN_SELCHANGE, so this does not call the handler
    // again.
    for (CListBox* list : {&m_listLongitude, &m_listLatitude, &m_listPixel})
        list->SetCurSel(index);

    for (const Axis axis : {kLongitude, kLatitude}) {
        CString entry;
        (axis == kLongitude ? m_listLongitude : m_listLatitude).GetText(index, entry);
        // An entry that cannot be read leaves the fields of its axis as they were.
        const std::optional<AngleEntry> read = ReadAngleEntry(entry);
        if (!read)
            continue;
        const AxisFieldSet& axisFields = kAxes[axis];
        SetFieldText(axisFields.degreesId, Formatted("%d", read->angle.degrees));
        SetFieldText(axisFields.minutesId, Formatted("%d", read->angle.minutes));
        SetFieldText(axisFields.secondsId, Formatted("%.2f", read->angle.seconds));
        SetFieldText(axisFields.decimalId, Formatted("%.6f", JoinDegrees(read->angle)));
        // The sign comes back as the west or south box, so adding the point again keeps it.
        m_angles[axis].flag = read->negative ? 1 : 0;
        CheckDlgButton(axisFields.flagId, read->negative ? BST_CHECKED : BST_UNCHECKED);
    }
    CString pixel;
    m_listPixel.GetText(index, pixel);
    int x = 0, y = 0;
    if (ReadPixelEntry(pixel, x, y))
        SetPickedPixel(x, y);
}

void CRasterOrientDlg::OnPixelKillFocus()
{
    // Runs the whole exchange, not just the pixel fields: m_angles is refreshed too, and a pixel
    // outside 0 to 10000 is reported as soon as the focus leaves.
    UpdateData(TRUE);
}

void CRasterOrientDlg::OnWest()
{
    // Toggles the flag without reading the box, so code that sets one must set the other or they
    // stay opposite from then on.
    m_angles[kLongitude].flag = !m_angles[kLongitude].flag;
}

void CRasterOrientDlg::OnSouth()
{
    m_angles[kLatitude].flag = !m_angles[kLatitude].flag;
}

void CRasterOrientDlg::OnZoomChange()
{
    const int index = m_comboZoom.GetCurSel();
    if (index < 0 || index >= static_cast<int>(std::size(kZoomFactors)))
        return;
    const float zoom = kZoomFactors[index];
    // Neighbouring factors lie at least 0.25 apart, so this returns only when the current zoom is
    // picked again and spares a redraw.
    if (std::fabs(zoom - m_fZoom) < 0.25f)
        return;
    m_fZoom = zoom;
    if (m_pPreview) {
        m_pPreview->SetZoom(zoom);
        m_pPreview->Refresh();
    }
}

void CRasterOrientDlg::SetPickedPixel(int x, int y)
{
    // The members are set along with the texts, so they are current without waiting for the next
    // exchange.
    m_nPixelX = x;
    m_nPixelY = y;
    SetFieldText(kPixelXId, Formatted("%d", x));
    SetFieldText(kPixelYId, Formatted("%d", y));
}

void CRasterOrientDlg::RedrawPreview()
{
    if (m_pPreview && m_pPreview->GetView())
        m_pPreview->GetView()->Invalidate();
}

std::vector<GeoControlPoint> CRasterOrientDlg::ListedPoints() const
{
    std::vector<GeoControlPoint> points;
    // Parses the displayed texts, so the fit works with seconds rounded to two decimals. A row
    // that cannot be read is skipped, which can make the result shorter than the lists.
    for (int i = 0; i < m_listLongitude.GetCount(); ++i) {
        CString longitude, latitude, pixel;
        m_listLongitude.GetText(i, longitude);
        m_listLatitude.GetText(i, latitude);
        m_listPixel.GetText(i, pixel);
        const std::optional<AngleEntry> lon = ReadAngleEntry(longitude);
        const std::optional<AngleEntry> lat = ReadAngleEntry(latitude);
        GeoControlPoint point;
        if (lon && lat && ReadPixelEntry(pixel, point.pixelX, point.pixelY)) {
            point.longitude = lon->Value();
            point.latitude = lat->Value();
            points.push_back(point);
        }
    }
    return points;
}

BOOL CRasterOrientDlg::CheckPoints()
{
    const RasterFit fit = FitControlPoints(ListedPoints());
    // Too few points is no fault here, otherwise the first point could never be added. OnOK does
    // treat it as one.
    if (fit.fault == FitFault::None || fit.fault == FitFault::TooFew)
        return TRUE;
    Warn(FitFaultText(fit.fault));
    return FALSE;
}

void CRasterOrientDlg::OnOK()
{
    if (m_listLongitude.GetCount() < 2) {
        // Going on keeps the dialog open; declining ends it without a placement.
        if (AfxMessageBox(rastertext::kTooFewPoints, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            EndDialog(IDCANCEL);
        return;
    }
    // Values typed but not yet added take no part, as just the listed rows are fitted. The dialog
    // stays open after a fault or a failed write, so IDOK tells the caller that the file was
    // written.
    const RasterFit fit = FitControlPoints(ListedPoints());
    if (fit.fault != FitFault::None) {
        Warn(FitFaultText(fit.fault));
        return;
    }
    if (WriteWorldFileAt(m_strWorldFilePath, fit.world))
        EndDialog(IDOK);
}

// Works from the caller's arrays, not the lists, and leaves the dialog open. Each array must hold
// at least n elements; an n of 0 or less hands the fit an empty set.
BOOL CRasterOrientDlg::SolveTransform(const float* longitudes, const float* latitudes, const int* pixelX,
                                      const int* pixelY, int n)
{
    std::vector<GeoControlPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({longitudes[i], latitudes[i], pixelX[i], pixelY[i]});
    const RasterFit fit = FitControlPoints(points);
    if (fit.fault != FitFault::None) {
        CString message(FitFaultText(fit.fault));
        message += "!";
        Warn(message);
        return FALSE;
    }
    return WriteWorldFileAt(m_strWorldFilePath, fit.world);
}

// The parameters follow the line order of a world file, not the alphabet. All six are doubles, so
// the compiler will not notice two that are swapped.
BOOL CRasterOrientDlg::WriteWorldFile(double A, double D, double B, double E, double C, double F)
{
    return WriteWorldFileAt(m_strWorldFilePath, moLib::WorldFile{A, D, B, E, C, F});
}
