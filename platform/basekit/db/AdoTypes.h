#pragma once
// ADO data type codes as the table descriptions carry them, and the column metadata a
// recordset reports.

#include "afx/core/CString.h"

enum AdoDataTypeEnum {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adDecimal = 14,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
};

struct CADOFieldInfo {
    CString m_strName;
    int m_nType = adEmpty;
    long m_lDefinedSize = 0;
    int m_nPrecision = 255;  // 255 for columns that are not numbers, as ADO reports them
    int m_nNumericScale = 255;
};

// The metadata of a column declared with an SQL type such as "INTEGER", "DOUBLE",
// "NUMERIC(10,2)", "VARCHAR(50)" or "TEXT" (SQLite keeps the declared text).
CADOFieldInfo FieldInfoFromDeclaredType(const CString& strName, const CString& strDeclaredType);
