#pragma once
// The one way a text from the school's data, its settings or a typed text
// reaches a web page: escaped as HTML text, and a file name inside a link
// percent-encoded. Only the school's own templates and include files are
// written as markup.

#include <string>
#include <string_view>

namespace kvt {

// & < > " ' as character references; every other byte as it is.
std::string HtmlEscaped(std::string_view text);

// One file name for an href: every byte but the unreserved ASCII letters,
// digits, "-", ".", "_" and "~" as %XX, so no name can end the attribute,
// climb a folder or name another scheme. The caller joins folders with "/".
std::string LinkEncoded(std::string_view name);

}  // namespace kvt
