#pragma once
// Dialog data validation: after the DDX of a member, checks the value taken from the
// last control. Out of range shows the message and fails the exchange (the control gets
// the focus). DDV_MaxChars also limits the edit when the values go into the controls.
// Lengths count characters.

#include "afx/core/CString.h"

class CDataExchange;

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
