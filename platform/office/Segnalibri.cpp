/*
 * Treats a word-processor file as a zip archive held whole in memory, of which one XML entry is
 * parsed and changed. Opening picks the format by extension, loads the entries and parses the one
 * with the text; the tree is then flattened into a list, and from it each bookmark gets the text
 * nodes it encloses. Filling writes into those nodes, puts the new XML back into its entry and
 * writes all entries to a new archive that replaces the file. The nodes are handles into the
 * parsed document and the chosen entry is a pointer into the list of entries, so both owners must
 * outlive their use.
 */
#include "platform/office/Segnalibri.h"

#include <zip.h>

#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>
#include <list>
#include <sstream>
#include <vector>

#include "platform/sys/Libreria.h"

namespace morvo::office {
namespace {

// The archive library is opened by the first file filled, not at the program's start.
#define MORVO_FUNZIONE(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
struct LibZip {
  // Must stay the first member: the function pointers below are initialised from it, in the order
  // of declaration.
  sys::Libreria lib{"libzip.so.5", "libzip.so.4", "libzip.so"};
  MORVO_FUNZIONE(zip_close);
  MORVO_FUNZIONE(zip_discard);
  MORVO_FUNZIONE(zip_fclose);
  MORVO_FUNZIONE(zip_file_add);
  MORVO_FUNZIONE(zip_fopen_index);
  MORVO_FUNZIONE(zip_fread);
  MORVO_FUNZIONE(zip_get_name);
  MORVO_FUNZIONE(zip_get_num_entries);
  MORVO_FUNZIONE(zip_open);
  MORVO_FUNZIONE(zip_set_file_compression);
  MORVO_FUNZIONE(zip_source_buffer);
  MORVO_FUNZIONE(zip_source_free);
  MORVO_FUNZIONE(zip_stat_index);
  MORVO_FUNZIONE(zip_strerror);
};
#undef MORVO_FUNZIONE
// Should loading throw, the static stays unmade and the next call tries again; the public
// functions that get here catch the exception.
const LibZip& libzip() {
  static const LibZip l;
  return l;
}

// One archive entry, with its content uncompressed.
struct Voce {
  QByteArray nome;
  QByteArray dati;
};

// Every entry of an archive, in its order. False when it cannot be read.
bool leggiArchivio(const QString& file, std::vector<Voce>& voci, QString& errore) {
  int err = 0;
  zip_t* z = libzip().zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &err);
  if (!z) {
    errore = QStringLiteral("%1 is not a document archive (%2).").arg(file).arg(err);
    return false;
  }
  const zip_int64_t n = libzip().zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (libzip().zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) continue;
    zip_file_t* f = libzip().zip_fopen_index(z, zip_uint64_t(i), 0);
    if (!f) {
      errore = QStringLiteral("%1: an entry cannot be read.").arg(file);
      libzip().zip_discard(z);
      return false;
    }
    Voce v;
    v.nome = QByteArray(libzip().zip_get_name(z, zip_uint64_t(i), 0));
    v.dati.resize(qsizetype(st.size));
    zip_int64_t letti = 0;
    // One read may give fewer bytes than asked for, so it is repeated until the entry's stated
    // size is reached. An end or error that comes early leaves `letti` short, which the check
    // after the loop turns into a failure. An empty entry skips the loop and passes.
    while (letti < zip_int64_t(st.size)) {
      const zip_int64_t r = libzip().zip_fread(f, v.dati.data() + letti, st.size - zip_uint64_t(letti));
      if (r <= 0) break;
      letti += r;
    }
    libzip().zip_fclose(f);
    if (letti != zip_int64_t(st.size)) {
      errore = QStringLiteral("%1: an entry cannot be read.").arg(file);
      libzip().zip_discard(z);
      return false;
    }
    voci.push_back(std::move(v));
  }
  libzip().zip_discard(z);
  return true;
}

bool scriviArchivio(const QString& file, const std::vector<Voce>& voci, QString& errore) {
  int err = 0;
  // Whatever the file held before is dropped, so `voci` must be the complete content of the new
  // archive. Entries are added in list order, which keeps the order of an archive that was read
  // in.
  zip_t* z = libzip().zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) {
    errore = QStringLiteral("%1 cannot be written.").arg(file);
    return false;
  }
  for (const Voce& v : voci) {
    // The source only points at the bytes (the last argument, 0, leaves them ours to free), and
    // libzip reads them in zip_close. The entries must therefore stay alive and unchanged until
    // then.
    zip_source_t* s = libzip().zip_source_buffer(z, v.dati.constData(), zip_uint64_t(v.dati.size()), 0);
    const zip_int64_t i = s ? libzip().zip_file_add(z, v.nome.constData(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
      // A successful add takes over the source; after a failed one it is still ours to free.
      if (s) libzip().zip_source_free(s);
      errore = QStringLiteral("%1 cannot be written.").arg(file);
      libzip().zip_discard(z);
      return false;
    }
    // The type entry of an OpenDocument file stays uncompressed.
    if (v.nome == "mimetype") libzip().zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
  }
  // The compressing and writing happen here, so a full disk shows up only now. A failed close
  // leaves the archive open: its error text is read first, then the archive is discarded.
  if (libzip().zip_close(z) != 0) {
    errore = QStringLiteral("%1 cannot be written: %2").arg(file, QString::fromUtf8(libzip().zip_strerror(z)));
    libzip().zip_discard(z);
    return false;
  }
  return true;
}

// The two formats: the entry that holds the text, the bookmark elements and their
// naming attribute, the element that holds text (a text run or plain character data).
struct Formato {
  // One row of format facts, so that the functions below need not name a format's elements
  // themselves. Word pairs start and end by a number and names only the start; OpenDocument
  // repeats the name on both, which is why the key is kept apart from the name.
  const char* voce;
  const char* inizio;
  const char* fine;
  const char* chiave;  // the attribute pairing start and end ("w:id"; "text:name")
  bool odt;
};

bool formatoDi(const QString& file, Formato& f) {
  // Only what follows the last dot counts, in either case: "Offer.v2.DOCX" is a docx, "offer.doc"
  // is neither kind and leaves `f` unset.
  const QString e = QFileInfo(file).suffix().toLower();
  if (e == QLatin1String("docx")) {
    f = {"word/document.xml", "w:bookmarkStart", "w:bookmarkEnd", "w:id", false};
    return true;
  }
  if (e == QLatin1String("odt")) {
    f = {"content.xml", "text:bookmark-start", "text:bookmark-end", "text:name", true};
    return true;
  }
  return false;
}

// The text-holding nodes in document order, with the bookmark nodes among them.
void inOrdine(pugi::xml_node n, std::vector<pugi::xml_node>& out) {
  // A parent goes in before its children. This turns nesting into plain positions: what lies
  // between two bookmark marks in the list lies between them in the text, even when the marks sit
  // in different paragraphs.
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    out.push_back(c);
    inOrdine(c, out);
  }
}

// In a docx the w:t element itself counts, not its character data, so that an empty w:t can still
// be given text. In an odt the text stands directly among the other elements, so the character
// data is the node.
bool testo(const pugi::xml_node& n, const Formato& f) {
  if (f.odt) return n.type() == pugi::node_pcdata;
  return n.type() == pugi::node_element && std::strcmp(n.name(), "w:t") == 0;
}
QString testoDi(const pugi::xml_node& n, const Formato& f) {
  return QString::fromUtf8(f.odt ? n.value() : n.child_value());
}
void poni(pugi::xml_node& n, const Formato& f, const QString& t) {
  const QByteArray u = t.toUtf8();
  if (f.odt) {
    n.set_value(u.constData());
    return;
  }
  pugi::xml_node pc = n.first_child();
  // An empty w:t has no child to hold the text yet.
  if (!pc) pc = n.append_child(pugi::node_pcdata);
  pc.set_value(u.constData());
  // Without this attribute a word processor may drop spaces at the ends of the text, and a value
  // cut to its width can end in one.
  if (!n.attribute("xml:space")) n.append_attribute("xml:space") = "preserve";
}

// A bookmark as found in the parsed document; `testi` is valid only as long as that document.
// `larghezza` counts UTF-16 units, as QString does, over all its text nodes together.
struct Segnalibro {
  QString nome;
  std::vector<pugi::xml_node> testi;  // the text nodes it encloses
  int larghezza = 0;
};

std::vector<Segnalibro> segnalibri(pugi::xml_document& d, const Formato& f) {
  std::vector<pugi::xml_node> nodi;
  inOrdine(d, nodi);
  std::vector<Segnalibro> out;
  for (size_t i = 0; i < nodi.size(); ++i) {
    const pugi::xml_node& s = nodi[i];
    if (s.type() != pugi::node_element || std::strcmp(s.name(), f.inizio) != 0) continue;
    Segnalibro b;
    b.nome = QString::fromUtf8(s.attribute(f.odt ? "text:name" : "w:name").value());
    const QByteArray chiave = s.attribute(f.chiave).value();
    for (size_t j = i + 1; j < nodi.size(); ++j) {
      const pugi::xml_node& n = nodi[j];
      // The end is matched by key, not by being the next one: with bookmark 1 nested in bookmark
      // 0, the search for the end of 0 passes over the end of 1, and the text inside 1 belongs to
      // both.
      if (n.type() == pugi::node_element && std::strcmp(n.name(), f.fine) == 0 && chiave == n.attribute(f.chiave).value()) break;
      if (testo(n, f)) {
        b.testi.push_back(n);
        b.larghezza += int(testoDi(n, f).size());
      }
    }
    out.push_back(std::move(b));
  }
  return out;
}

QByteArray xml(const pugi::xml_document& d) {
  std::ostringstream os;
  // Raw format adds no indentation or line breaks, which could become text of the document. The
  // parser's default drops the XML declaration, and saving writes one again.
  d.save(os, "", pugi::format_raw, pugi::encoding_utf8);
  return QByteArray::fromStdString(os.str());
}

bool apri(const QString& file, std::vector<Voce>& voci, Voce*& voce, pugi::xml_document& d, Formato& f, QString& errore) {
  if (!formatoDi(file, f)) {
    errore = QStringLiteral("%1: only .docx and .odt files are filled.").arg(file);
    return false;
  }
  if (!leggiArchivio(file, voci, errore)) return false;
  // `voce` points into `voci`: adding to or removing from the vector after this call would leave
  // it dangling.
  voce = nullptr;
  for (Voce& v : voci)
    if (v.nome == f.voce) voce = &v;
  if (!voce) {
    errore = QStringLiteral("%1 holds no %2.").arg(file, QLatin1String(f.voce));
    return false;
  }
  // Text made only of blanks is kept; by default it would be dropped, and a run holding just the
  // space between two words would vanish on saving. The parser works on its own copy of the bytes,
  // so the entry can be overwritten later while the nodes are still in use.
  if (!d.load_buffer(voce->dati.constData(), size_t(voce->dati.size()), pugi::parse_default | pugi::parse_ws_pcdata)) {
    errore = QStringLiteral("%1: %2 cannot be read.").arg(file, QLatin1String(f.voce));
    return false;
  }
  return true;
}

}  // namespace

// Judges the name alone; the file is not opened and need not exist.
bool Compilabile(const QString& file) {
  Formato f;
  return formatoDi(file, f);
}

bool CompilaSegnalibri(const QString& file, const ValoreSegnalibro& valore, EsitoSegnalibri& esito) {
  esito = EsitoSegnalibri{};
  try {
    std::vector<Voce> voci;
    Voce* voce = nullptr;
    pugi::xml_document d;
    Formato f;
    if (!apri(file, voci, voce, d, f, esito.errore)) return false;
    bool cambiato = false;
    // All bookmarks are collected and measured before the first is filled, so no width is affected
    // by a value already written.
    for (Segnalibro& b : segnalibri(d, f)) {
      const std::optional<QString> v = b.nome.isEmpty() ? std::nullopt : valore(b.nome.toUpper());
      if (!v || b.larghezza == 0 || b.testi.empty()) {
        esito.tralasciati.append(b.nome);
        continue;
      }
      // Example: a bookmark encloses "Mario " and "Rossi" in two runs, width 11. The value "
      // Alessandro Verdi " is trimmed to 16 characters and cut to "Alessandro "; the first run
      // takes it all, in its own formatting, and the second is emptied but stays. A shorter value
      // is not padded.
      QString t = v->trimmed();
      if (t.size() > b.larghezza) t = t.left(b.larghezza);
      poni(b.testi.front(), f, t);
      for (size_t i = 1; i < b.testi.size(); ++i) poni(b.testi[i], f, QString());
      esito.scritti.append(b.nome);
      cambiato = true;
    }
    // Nothing was filled: this is a success, and the file is not rewritten.
    if (!cambiato) return true;
    // Changes the entry inside `voci`, which is what gets written; the other entries go out with
    // the content they were read with.
    voce->dati = xml(d);
    // Written beside the file, then put in its place in one step.
    const QFileInfo fi(file);
    // It has to be in the same folder because a rename replaces a file in one step only within one
    // file system. On every early return below, its destructor deletes it.
    QTemporaryFile tmp(fi.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(fi.fileName())));
    tmp.setAutoRemove(true);
    if (!tmp.open()) {
      esito.errore = QStringLiteral("%1: no temporary file can be made beside it.").arg(file);
      return false;
    }
    const QString tmpPath = tmp.fileName();
    tmp.close();
    if (!scriviArchivio(tmpPath, voci, esito.errore)) return false;
    // The written copy must read back before it takes the file's place.
    std::vector<Voce> controllo;
    if (!leggiArchivio(tmpPath, controllo, esito.errore)) return false;
    // The system call replaces an existing target, which QFile::rename refuses to do.
    if (::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(file).constData()) != 0) {
      esito.errore = QStringLiteral("%1 cannot be replaced.").arg(file);
      return false;
    }
    // The temporary name now belongs to no file of ours, so the automatic removal is called off.
    tmp.setAutoRemove(false);
    return true;
  } catch (const std::exception& e) {
    esito.errore = QString::fromUtf8(e.what());
    return false;
  }
}

bool CreaModelloDocx(const QString& file, const QStringList& segnalibri, const QString& segnaposto) {
  // The ampersand goes first: done later, it would escape the ones just made, and "<" would end as
  // "&amp;lt;".
  const auto x = [](QString t) { return t.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").toUtf8(); };
  QByteArray corpo;
  int id = 0;
  for (const QString& b : segnalibri) {
    // The caption run lies outside the bookmark, so filling replaces the placeholder only. The
    // placeholder's length is also the most a value can later take: 20 characters leave room for
    // 20, and an empty one makes a bookmark that CompilaSegnalibri leaves alone.
    corpo += "<w:p><w:r><w:t xml:space=\"preserve\">" + x(b) + ": </w:t></w:r><w:bookmarkStart w:id=\"" + QByteArray::number(id) +
             "\" w:name=\"" + x(b) + "\"/><w:r><w:t>" + x(segnaposto) + "</w:t></w:r><w:bookmarkEnd w:id=\"" + QByteArray::number(id) +
             "\"/></w:p>";
    // Ends are paired with starts by this number, so each bookmark needs its own.
    ++id;
  }
  std::vector<Voce> voci{
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
       "content-types\"><Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
       "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
       "wordprocessingml/2006/main\"><w:body>" + corpo + "</w:body></w:document>"}};
  QString errore;
  try {
    return scriviArchivio(file, voci, errore);
  } catch (const std::exception&) {
    return false;
  }
}

QStringList LeggiSegnalibri(const QString& file, QString* errore) {
  QStringList out;
  QString e;
  try {
    std::vector<Voce> voci;
    Voce* voce = nullptr;
    pugi::xml_document d;
    Formato f;
    if (apri(file, voci, voce, d, f, e))
      for (const Segnalibro& b : segnalibri(d, f)) {
        QString t;
        for (const pugi::xml_node& n : b.testi) t += testoDi(n, f);
        out.append(b.nome + QLatin1Char('=') + t);
      }
  } catch (const std::exception& x) {
    e = QString::fromUtf8(x.what());
  }
  // Overwritten on success too, with an empty text: this tells a file without bookmarks from one
  // that could not be read, as both can give an empty list.
  if (errore) *errore = e;
  return out;
}

}  // namespace morvo::office
