// Run by the build: reads the table definitions of schema/sql and writes the list of
// the tables they create, each with the suffixes its family takes, as the entries of
// an array (schema/Schema.cpp includes it). The program's start then registers the
// names it may build without reading a script.
//   morvo_nomi_tabelle <output> <script>...
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The same bits as db::NameSuffix (platform/db/Connection.h).
enum : int { kNone = 1, kYear = 2, kWarehouse = 4, kBookYear = 8 };

bool identChar(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }

bool sameWord(std::string_view text, size_t i, std::string_view w) {
  if (text.size() - i < w.size()) return false;
  for (size_t k = 0; k < w.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[i + k])) != w[k]) return false;
  return i + w.size() == text.size() || !identChar(text[i + w.size()]);
}

size_t skipSpace(std::string_view text, size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// "CREATE TABLE [IF NOT EXISTS] name[{AA}|{DEP}|{LIB}{AA}]", anywhere in the text.
void tablesCreatedIn(std::string_view text, std::map<std::string, int>& out) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (!sameWord(text, at, "create") || (at > 0 && identChar(text[at - 1]))) continue;
    size_t i = at + 6;
    if (i >= text.size() || !std::isspace(static_cast<unsigned char>(text[i]))) continue;
    i = skipSpace(text, i);
    if (!sameWord(text, i, "table")) continue;
    i += 5;
    if (i >= text.size() || !std::isspace(static_cast<unsigned char>(text[i]))) continue;
    i = skipSpace(text, i);
    if (sameWord(text, i, "if")) {
      const size_t j = skipSpace(text, i + 2);
      if (sameWord(text, j, "not")) {
        const size_t k = skipSpace(text, j + 3);
        if (sameWord(text, k, "exists")) i = skipSpace(text, k + 6);
      }
    }
    const size_t start = i;
    if (i >= text.size() || !(text[i] == '_' || std::isalpha(static_cast<unsigned char>(text[i])))) continue;
    while (i < text.size() && identChar(text[i])) ++i;
    std::string name(text.substr(start, i - start));
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = text.substr(i);
    int suffix = kNone;
    if (rest.starts_with("{AA}")) suffix = kYear;
    else if (rest.starts_with("{DEP}")) suffix = kWarehouse;
    else if (rest.starts_with("{LIB}{AA}")) suffix = kBookYear;
    out[name] |= suffix;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: morvo_nomi_tabelle <output> <script>...\n");
    return 2;
  }
  std::map<std::string, int> tables;
  for (int a = 2; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "morvo_nomi_tabelle: cannot read %s\n", argv[a]);
      return 1;
    }
    std::stringstream s;
    s << in.rdbuf();
    tablesCreatedIn(s.str(), tables);
  }
  std::ostringstream out;
  out << "// Written by the build (schema/tools/NomiTabelle.cpp) from the scripts of schema/sql.\n";
  for (const auto& [name, suffixes] : tables) out << "{\"" << name << "\", " << suffixes << "},\n";
  // Written only when it changes: what includes it is not built again for nothing.
  std::ifstream old(argv[1], std::ios::binary);
  std::stringstream was;
  if (old) was << old.rdbuf();
  if (was.str() == out.str()) return 0;
  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  f << out.str();
  return f ? 0 : 1;
}
