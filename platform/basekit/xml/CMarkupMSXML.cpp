#include "basekit/xml/CMarkupMSXML.h"

#include "afx/core/Gbk.h"
#include "basekit/io/AtomicFile.h"

#include <pugixml.hpp>

#include <QFile>

#include <charconv>
#include <regex>
#include <sstream>

struct CMarkupMSXML::Impl {
    pugi::xml_document document;
    pugi::xml_node level;  // whose children are walked
    pugi::xml_node current;  // null: before the first child

    void Reset()
    {
        level = document;
        current = pugi::xml_node();
    }
};

namespace {

// Attribute values keep their line breaks: no whitespace-to-space conversion on reading;
// writing escapes them as character references.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_declaration) & ~pugi::parse_wconv_attribute;

// The encoding named in the XML declaration, upper case; empty without one.
std::string DeclaredEncoding(const std::string& bytes)
{
    static const std::regex declaration(R"(^\s*<\?xml[^>]*\sencoding\s*=\s*["']([A-Za-z0-9_\-]+)["'])");
    std::smatch match;
    const std::string head = bytes.substr(0, 200);
    if (!std::regex_search(head, match, declaration))
        return {};
    std::string name = match[1];
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

bool IsGbkName(const std::string& name)
{
    return name == "GBK" || name == "GB2312" || name == "GB18030" || name == "CP936";
}

// Whether any node lies more than limit levels below the document; walks without recursion.
bool NestedDeeperThan(const pugi::xml_document& document, int limit)
{
    int depth = 1;
    for (pugi::xml_node node = document.first_child(); node;) {
        if (depth > limit)
            return true;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (--depth == 0)
                return false;
        }
        node = node.next_sibling();
    }
    return false;
}

// Parses the bytes into the document; why they are refused (the document is then empty), or
// empty when they are not.
CString Parse(pugi::xml_document& document, const std::string& bytes, pugi::xml_encoding encoding)
{
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), kParseOptions, encoding);
    CString problem;
    if (!result)
        problem.Format("XML 格式错误，在第 %lld 字节处", static_cast<long long>(result.offset));
    else if (NestedDeeperThan(document, CMarkupMSXML::kMaxDepth))
        problem.Format("元素嵌套超过 %d 层", CMarkupMSXML::kMaxDepth);
    if (!problem.IsEmpty())
        document.reset();
    return problem;
}

// The reason of a refused load in pError when given; FALSE.
BOOL Refuse(const CString& problem, CString* pError)
{
    if (pError)
        *pError = problem;
    return FALSE;
}

}  // namespace

CMarkupMSXML::CMarkupMSXML() : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->Reset();
}

CMarkupMSXML::~CMarkupMSXML() = default;

BOOL CMarkupMSXML::Load(const CString& strPath, CString* pError)
{
    m_pImpl->document.reset();
    m_pImpl->Reset();
    if (!QFile::exists(strPath.ToQString()))
        return Refuse("文件不存在", pError);
    CString problem;
    const std::optional<std::string> bytes = basekit::ReadWholeFile(strPath, &problem);
    if (!bytes)
        return Refuse(problem, pError);
    const std::string declared = DeclaredEncoding(*bytes);
    // Older versions wrote GBK, not always saying so: undeclared bytes that are not UTF-8 but
    // are GBK are read as GBK (UTF-16 with its byte order mark is left to the parser).
    const std::optional<std::string> gbk =
        IsGbkName(declared) || (declared.empty() && !afx::IsValidUtf8(*bytes)) ? afx::GbkToUtf8(*bytes) : std::nullopt;
    if (gbk)
        problem = Parse(m_pImpl->document, *gbk, pugi::encoding_utf8);
    else if (IsGbkName(declared))
        problem = "内容不是所声明的 " + CString(declared) + " 编码";
    else
        problem = Parse(m_pImpl->document, *bytes, pugi::encoding_auto);
    m_pImpl->Reset();
    return problem.IsEmpty() ? TRUE : Refuse(problem, pError);
}

CString CMarkupMSXML::GetDoc() const
{
    std::ostringstream out;
    m_pImpl->document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return CString(out.str());
}

BOOL CMarkupMSXML::SetDoc(const CString& strXml)
{
    const bool ok = Parse(m_pImpl->document, strXml.str(), pugi::encoding_utf8).IsEmpty();
    m_pImpl->Reset();
    return ok ? TRUE : FALSE;
}

BOOL CMarkupMSXML::Save(const CString& strPath, CString* pError)
{
    // Written as UTF-8 whatever the file was read from (GBK, a declaration naming another or
    // several encodings): the declaration says so and nothing else.
    pugi::xml_document& document = m_pImpl->document;
    if (document.first_child().type() == pugi::node_declaration)
        document.remove_child(document.first_child());
    pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    return basekit::WriteFileAtomically(strPath, GetDoc().str(), pError) ? TRUE : FALSE;
}

BOOL CMarkupMSXML::FindElem(const CString& strName)
{
    pugi::xml_node node = m_pImpl->current ? m_pImpl->current.next_sibling() : m_pImpl->level.first_child();
    for (; node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && (strName.IsEmpty() || strName == node.name())) {
            m_pImpl->current = node;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMarkupMSXML::IntoElem()
{
    if (!m_pImpl->current)
        return FALSE;
    m_pImpl->level = m_pImpl->current;
    m_pImpl->current = pugi::xml_node();
    return TRUE;
}

BOOL CMarkupMSXML::OutOfElem()
{
    if (m_pImpl->level == m_pImpl->document)
        return FALSE;
    m_pImpl->current = m_pImpl->level;
    m_pImpl->level = m_pImpl->level.parent();
    return TRUE;
}

BOOL CMarkupMSXML::AddElem(const CString& strName, const CString& strData)
{
    if (strName.IsEmpty())
        return FALSE;
    if (m_pImpl->level == m_pImpl->document && m_pImpl->document.document_element())
        return FALSE;
    pugi::xml_node node = m_pImpl->current ? m_pImpl->level.insert_child_after(pugi::node_element, m_pImpl->current)
                                           : m_pImpl->level.append_child(pugi::node_element);
    if (!node)
        return FALSE;
    node.set_name(strName.GetString());
    if (!strData.IsEmpty())
        node.text().set(strData.GetString());
    m_pImpl->current = node;
    return TRUE;
}

BOOL CMarkupMSXML::RemoveElem()
{
    pugi::xml_node node = m_pImpl->current;
    if (!node)
        return FALSE;
    pugi::xml_node previous = node.previous_sibling();
    while (previous && previous.type() != pugi::node_element)
        previous = previous.previous_sibling();
    m_pImpl->level.remove_child(node);
    m_pImpl->current = previous;
    return TRUE;
}

CString CMarkupMSXML::GetTagName() const
{
    return m_pImpl->current ? CString(m_pImpl->current.name()) : CString();
}

BOOL CMarkupMSXML::SetAttrib(const CString& strName, const CString& strValue)
{
    if (!m_pImpl->current || strName.IsEmpty())
        return FALSE;
    pugi::xml_attribute attribute = m_pImpl->current.attribute(strName.GetString());
    if (!attribute)
        attribute = m_pImpl->current.append_attribute(strName.GetString());
    return attribute.set_value(strValue.GetString()) ? TRUE : FALSE;
}

BOOL CMarkupMSXML::SetAttrib(const CString& strName, int nValue)
{
    return SetAttrib(strName, CString(std::to_string(nValue)));
}

BOOL CMarkupMSXML::SetAttrib(const CString& strName, double dValue)
{
    // The shortest text that reads back as the same double, in the C locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue);
    return SetAttrib(strName, CString(buffer, static_cast<int>(result.ptr - buffer)));
}

CString CMarkupMSXML::GetAttrib(const CString& strName) const
{
    return m_pImpl->current ? CString(m_pImpl->current.attribute(strName.GetString()).value()) : CString();
}

CString CMarkupMSXML::GetData() const
{
    return m_pImpl->current ? CString(m_pImpl->current.text().get()) : CString();
}

void CMarkupMSXML::ResetPos()
{
    m_pImpl->Reset();
}
