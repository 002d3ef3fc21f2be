/*
 * Gathers pointers to the option rows into the one table that the parser searches by name and the
 * usage text prints in order. A row's address serves as its identity: the parser finds a repeated
 * option by comparing pointers, so each option must stay a single object. The synopsis is written
 * by hand and does not follow from the rows.
 */
#include "QuillOptionTable.h"

#include "options/OptionRows.h"

// A new option adds its fragment here, where it goes with the others.
const char* const kQuillSynopsis =
    "usage: quill [--project DIR [--import-cells NETWORK FILE]... [--replace-cells NETWORK FILE]...\n"
    "                    [--log FILE...] [--serial-log] [--map FILE...]\n"
    "                    [--window NAME [--cells NETWORK]... [--sites NETWORK]... [--cell-query NETWORK CONDITION]...\n"
    "                     [--show STREAM:PARAMETER]... [--events STREAM]... [--trace LOG]... [--route POINT.shp "
    "LINE.shp STREAM]...\n"
    "                     [--command ID...] [--stream NAME]... [--click NETWORK:CI[:LAC] [--ctrl|--shift]]...\n"
    "                     [--drag LON1,LAT1,LON2,LAT2 [--shift]]...\n"
    "                     [--code-separation KEY=VALUE...] [--locate-cell CI[:LAC]]... [--remove-tdgsm]\n"
    "                     [--analysis KIND:STREAM]... [--record STREAM:MESSAGEID]... [--segment CATEGORY:N]...\n"
    "                     [--close-log LOG]...] [--save]]\n"
    "                    [--print-map OUT.pdf] [--screenshot OUT.png]\n"
    "       quill --help";

std::span<const QuillOptionRow* const> QuillOptionTable()
{
    // The span returned below only refers to this array, so it needs static storage; a plain local
    // would be gone when the caller walks it.
    static const QuillOptionRow* const kRows[] = {
        &kProjectOption,  &kImportCellsOption, &kReplaceCellsOption,   &kLogOption,         &kSerialLogOption,
        &kMapOption,      &kWindowOption,      &kCellsOption,          &kSitesOption,       &kCellQueryOption,
        &kPrintMapOption, &kShowOption,        &kCommandOption,        &kStreamOption,      &kClickOption,
        &kDragOption,     &kCloseLogOption,    &kSaveOption,           &kEventsOption,      &kTraceOption,
        &kRouteOption,    &kScreenshotOption,  &kCodeSeparationOption, &kRemoveTdGsmOption, &kAnalysisOption,
        &kRecordOption,   &kSegmentOption,     &kLocateCellOption,
    };
    return kRows;
}
