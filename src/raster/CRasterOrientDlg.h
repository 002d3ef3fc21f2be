#pragma once
// Positioning an image by control points (dialog 3112): the user enters the longitude and
// latitude of places in the image, as degrees, minutes and seconds or as decimal degrees, and the
// pixel where each lies (typed, or clicked in the preview below); OK fits the placement by least
// squares per axis and writes the image's world file. Nothing is written before OK, so leaving
// the dialog any other way leaves the disk as it was.

#include "afx/controls/CListBox.h"
#include "afx/controls/CXTipComboBox.h"
#include "afx/dialogs/CDialog.h"
#include "raster/CRasterControlPoint.h"
#include "raster/RasterFit.h"

#include <array>
#include <vector>

class CBmpFrame;

class CRasterOrientDlg : public CDialog {
public:
    enum { IDD = 3112 };

    explicit CRasterOrientDlg(CWnd* parent = nullptr);
    ~CRasterOrientDlg() override;

    void SetImagePath(const CString& path) { m_strImagePath = path; }
    void SetWorldFilePath(const CString& path) { m_strWorldFilePath = path; }

    // Fits n control points and writes the world file; FALSE, after a message, for points that
    // fix no placement, or when the file cannot be written.
    BOOL SolveTransform(const float* longitudes, const float* latitudes, const int* pixelX, const int* pixelY, int n);
    // Writes A, D, B, E, C, F to the world-file path; FALSE, after a message, when it cannot.
    BOOL WriteWorldFile(double A, double D, double B, double E, double C, double F);
    // Whether the listed points fix a placement (fewer than two do not yet fail); FALSE after a
    // message for points in one column, one row, or at one longitude or latitude.
    BOOL CheckPoints();

    // What the preview reads and sets.
    [[nodiscard]] const std::vector<CRasterControlPoint>& GetControlPoints() const { return m_controlPoints; }
    // A pixel picked in the preview: shown in the pixel fields.
    void SetPickedPixel(int x, int y);
    [[nodiscard]] CBmpFrame* GetPreviewFrame() const { return m_pPreview; }
    [[nodiscard]] float GetZoom() const { return m_fZoom; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnListSelChange(UINT senderId);
    afx_msg void OnPixelKillFocus();
    afx_msg void OnWest();
    afx_msg void OnSouth();
    afx_msg void OnZoomChange();
    afx_msg void OnLongitudeDecimalChange();
    afx_msg void OnLatitudeDecimalChange();
    afx_msg void OnLongitudeFieldChange();
    afx_msg void OnLatitudeFieldChange();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // The fields of one axis: degrees, minutes and seconds and the decimal text.
    struct AngleFields {
        CString degrees, minutes, seconds, decimal;
        int flag = 0;  // west or south
    };
    enum Axis { kLongitude = 0, kLatitude = 1 };

    void OnDecimalChange(Axis axis);
    void OnFieldChange(Axis axis);
    // Shows a field's message and selects the field's whole text.
    void RefuseField(int controlId, const char* message);
    // Texts set by the dialog itself raise no change handling.
    void SetFieldText(int controlId, const CString& text);
    // The listed points as the fit takes them.
    [[nodiscard]] std::vector<GeoControlPoint> ListedPoints() const;
    void DeleteEntry(int index);
    void RedrawPreview();

    CBmpFrame* m_pPreview = nullptr;  // a child window: deleted with its window
    float m_fZoom = 1.0f;
    CString m_strImagePath;
    CString m_strWorldFilePath;
    std::vector<CRasterControlPoint> m_controlPoints;
    CListBox m_listPixel;
    CListBox m_listLongitude;
    CListBox m_listLatitude;
    std::array<AngleFields, 2> m_angles;
    int m_nPixelX = 0;
    int m_nPixelY = 0;
    CXTipComboBox m_comboZoom;
    bool m_bFilling = false;
};
