/*
 * Declares the rows of the option table so that code other than their defining files can name
 * them. A const object at namespace scope has internal linkage in C++ unless an earlier
 * declaration says extern, so a file that defines a row includes this header before the
 * definition. Without that the row would stay private to its file and the references to it would
 * fail to link.
 */
#pragma once
// The rows of the option table, each defined with the options of its kind.

#include "QuillOptionRow.h"

extern const QuillOptionRow kProjectOption;
extern const QuillOptionRow kImportCellsOption;
extern const QuillOptionRow kReplaceCellsOption;
extern const QuillOptionRow kLogOption;
extern const QuillOptionRow kSerialLogOption;
extern const QuillOptionRow kMapOption;
extern const QuillOptionRow kWindowOption;
extern const QuillOptionRow kCellsOption;
extern const QuillOptionRow kSitesOption;
extern const QuillOptionRow kCellQueryOption;
extern const QuillOptionRow kPrintMapOption;
extern const QuillOptionRow kShowOption;
extern const QuillOptionRow kCommandOption;
extern const QuillOptionRow kStreamOption;
extern const QuillOptionRow kClickOption;
extern const QuillOptionRow kAnalysisOption;
extern const QuillOptionRow kRecordOption;
extern const QuillOptionRow kSegmentOption;
extern const QuillOptionRow kDragOption;
extern const QuillOptionRow kCloseLogOption;
extern const QuillOptionRow kSaveOption;
extern const QuillOptionRow kEventsOption;
extern const QuillOptionRow kTraceOption;
extern const QuillOptionRow kRouteOption;
extern const QuillOptionRow kScreenshotOption;
extern const QuillOptionRow kCodeSeparationOption;
extern const QuillOptionRow kRemoveTdGsmOption;
extern const QuillOptionRow kLocateCellOption;
