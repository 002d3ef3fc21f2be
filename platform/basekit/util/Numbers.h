#pragma once
// Checks and splits of texts the user types or the host passes; always in the C locale.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

// A decimal number: optional sign, digits with an optional fraction, optional exponent;
// surrounding blanks allowed.
BOOL IsNumber(const CString& strText);
// Whole-number typing: digits with an optional leading sign. An empty text and a lone sign
// pass, so that an edit can be cleared and retyped; the final value still needs IsNumber.
BOOL IsInputInt(const CString& strText);
// "UARFCN/CPI" -> channel and code; FALSE (outputs untouched) unless both are 16-bit integers.
BOOL ParseFreqCPI(const CString& strText, short& nFreq, short& nCPI);
