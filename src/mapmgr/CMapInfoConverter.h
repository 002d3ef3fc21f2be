#pragma once
// CMapInfoConverter: turns a MapInfo table into shapefiles with GDAL's ogr2ogr, one per geometry
// kind the table holds: "<title>_point.shp", "<title>_multipoint.shp", "<title>_line.shp",
// "<title>_polygon.shp", each marked as made here (MapInfoOutputMark.h). The layer manager holds
// one for its lifetime and converts into a folder of the project's own, never beside the table.

#include "afx/core/CString.h"

#include <vector>

class CMapInfoConverter {
public:
    // The folder of the ogr2ogr to run: the one the system configuration names, else the one on
    // PATH. FALSE (folder empty) when there is none.
    BOOL GetTranslatorFolder(CString& folder);

    // Converts the table into shapefiles in the destination folder (made when missing). The kinds
    // are translated into a scratch folder there, the likely one first and the others side by
    // side when it leaves rows of the table out, all within the configured time limit; only when
    // every one has succeeded do the finished sets replace the old ones, each as a whole, and
    // older outputs of this table of kinds it no longer holds are removed. Only sets this
    // converter made are replaced or removed: a set of an output's name that it did not make fails
    // the conversion before anything is written. FALSE with GetLastError when the translator is
    // missing, fails, runs out of time or makes nothing, or an output's name is taken.
    BOOL Convert(CString strTabPath, CString strDestFolder);

    // The shapefiles the last Convert made, in the order point, multipoint, line, polygon.
    const std::vector<CString>& GetOutputs() const { return m_outputs; }
    // Why the last Convert failed, for the user (empty after a success).
    const CString& GetLastError() const { return m_strError; }

private:
    // Translates every kind of the table into "<workFolder>/<title>_<kind>.shp".
    BOOL RunTranslator(const CString& strTranslatorFolder, const CString& strTabPath, const CString& strWorkFolder);
    // Moves what the translator made of the table into the destination; the outputs it installs
    // are recorded.
    BOOL InstallOutputs(const CString& strWorkFolder, const CString& strDestFolder, const CString& strTabPath);
    BOOL Fail(const CString& strError);

    std::vector<CString> m_outputs;
    CString m_strError;
};
