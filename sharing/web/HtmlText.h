#pragma once
// The one way a text from the school's data, its settings or a typed text
// reaches a web page: escaped as HTML text, and a file name inside a link
// percent-encoded. Only the school's own templates and include files are
// written as markup.

#include <string>
#include <string_view>
#include <vector>

namespace kvt {

// & < > " ' as character references; every other byte as it is.
std::string HtmlEscaped(std::string_view text);

// One file name for an href: every byte but the unreserved ASCII letters,
// digits, "-", ".", "_" and "~" as %XX, so no name can end the attribute,
// climb a folder or name another scheme. The caller joins folders with "/".
std::string LinkEncoded(std::string_view name);

// The pages are the program's bytes, Windows-1252, whatever the school's
// template declares: every charset a meta tag of the page names becomes
// windows-1252, and a page that names none gets kCharsetMeta right after
// its head tag (else after its html tag or doctype, else as a first line).
inline constexpr const char* kCharsetMeta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
std::vector<std::string> Windows1252Declared(std::vector<std::string> lines);

}  // namespace kvt
