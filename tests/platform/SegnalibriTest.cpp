// The bookmarks of word-processor files filled: the text each encloses replaced,
// cut to its width, the others left, the file replaced only when all went well.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/office/Segnalibri.h"

using namespace morvo;

namespace {

// Writes a new archive holding the entries in the order given, so the first of voci becomes index
// 0. It returns void because the ASSERT_ macros need that; a failed one leaves this helper, not
// the test that called it.
void scrivi(const QString& path, const QList<QPair<QByteArray, QByteArray>>& voci) {
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_TRUE(z);
  std::list<QByteArray> keep;
  for (const auto& [nome, dati] : voci) {
    // libzip does not copy the buffer, and the final 0 leaves ownership here. The bytes are read
    // only at zip_close, so the list holds them until then.
    keep.push_back(dati);
    zip_source_t* s = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
    ASSERT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_OVERWRITE), 0);
  }
  // The archive reaches the disk here, so a failure in compressing or writing an entry shows up
  // now and not at zip_file_add.
  ASSERT_EQ(zip_close(z), 0);
}

// Gives back one entry unpacked. An archive that does not open and an entry that is not there both
// give an empty array, which is why the callers test isEmpty() or contains().
QByteArray leggi(const QString& path, const char* nome) {
  int err = 0;
  QByteArray out;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!z) return out;
  if (zip_file_t* f = zip_fopen(z, nome, 0)) {
    char buf[4096];
    // zip_fread gives 0 at the end and -1 on an error; both end the loop.
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) out.append(buf, int(n));
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

// A .docx with the bookmarks: NOMIN_CF over "XXX" (3 characters), numero over
// "NNNNNN" in two runs, a point bookmark PUNTO, NONCE (no column) over "keep",
// then DATA over "DD-MM-YY".
QByteArray documento() {
  // The XML declaration has to be the very first characters, so the raw string starts on the same
  // line as its opening.
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>
<w:p><w:r><w:t>Cliente: </w:t></w:r><w:bookmarkStart w:id="0" w:name="NOMIN_CF"/><w:r><w:t>XXX</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>
<w:p><w:bookmarkStart w:id="1" w:name="numero"/><w:r><w:t>NNN</w:t></w:r><w:r><w:t>NNN</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>
<w:p><w:bookmarkStart w:id="2" w:name="PUNTO"/><w:bookmarkEnd w:id="2"/><w:r><w:t>fisso</w:t></w:r></w:p>
<w:p><w:bookmarkStart w:id="3" w:name="NONCE"/><w:r><w:t>keep</w:t></w:r><w:bookmarkEnd w:id="3"/></w:p>
<w:p><w:bookmarkStart w:id="4" w:name="DATA"/><w:r><w:t>DD-MM-YY</w:t></w:r><w:bookmarkEnd w:id="4"/></w:p>
</w:body></w:document>)";
}

// A small package: the content types, the relationship leading to the main part, and that part
// itself.
QList<QPair<QByteArray, QByteArray>> docx() {
  return {{"[Content_Types].xml",
           R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
           R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
           R"(<Default Extension="xml" ContentType="application/xml"/>)"
           R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
          {"_rels/.rels",
           R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
          {"word/document.xml", documento()}};
}

// The spaces around ROSSI SPA check trimming. PUNTO has a value although its bookmark encloses
// nothing, and NONCE has none, so the two are passed over for different reasons.
const QHash<QString, QString> kValori{{"NOMIN_CF", "  ROSSI SPA "}, {"NUMERO", "12"}, {"PUNTO", "X"}, {"DATA", "15-12-24"}};
// The lookup is case-sensitive and its keys are in capitals, so "numero" and "Nomin_Cf" find their
// values only if the name arrives here in capitals. nullopt means no such column, which is
// different from an empty value.
office::ValoreSegnalibro valori() {
  return [](const QString& n) -> std::optional<QString> {
    if (!kValori.contains(n)) return std::nullopt;
    return kValori.value(n);
  };
}

TEST(Segnalibri, ADocxIsFilledBookmarkByBookmarkAndStaysAWellFormedPackage) {
  QTemporaryDir dir;
  const QString f = dir.filePath("CO0012.DOCX");
  scrivi(f, docx());
  office::EsitoSegnalibri esito;
  ASSERT_TRUE(office::CompilaSegnalibri(f, valori(), esito)) << esito.errore.toStdString();
  // Names are reported in document order and as the document spells them, hence "numero" in small
  // letters.
  EXPECT_EQ(esito.scritti, QStringList({"NOMIN_CF", "numero", "DATA"}));
  EXPECT_EQ(esito.tralasciati, QStringList({"PUNTO", "NONCE"}));
  // Read back from the file's XML: cut to the width, the lower-case name matched,
  // the unmatched one kept and the one after it filled all the same.
  EXPECT_EQ(office::LeggiSegnalibri(f), QStringList({"NOMIN_CF=ROS", "numero=12", "PUNTO=", "NONCE=keep", "DATA=15-12-24"}));
  // "  ROSSI SPA " is trimmed, then cut to the three characters of XXX: ROS. The run that was
  // rewritten carries xml:space="preserve", so spaces at the ends of a value would survive; the
  // text outside the bookmarks keeps its plain tag.
  const QByteArray x = leggi(f, "word/document.xml");
  EXPECT_TRUE(x.contains("<w:t xml:space=\"preserve\">ROS</w:t>")) << x.toStdString();
  EXPECT_TRUE(x.contains("<w:t>fisso</w:t>"));
  // Every part still there, the archive whole.
  for (const char* p : {"[Content_Types].xml", "_rels/.rels"}) EXPECT_FALSE(leggi(f, p).isEmpty()) << p;
  QProcess t;
  // unzip -t unpacks each entry and checks its CRC, a reading independent of libzip. The program
  // must be on the PATH, or waitForFinished fails.
  t.start("unzip", {"-tq", f});
  ASSERT_TRUE(t.waitForFinished(30000));
  EXPECT_EQ(t.exitCode(), 0) << t.readAllStandardOutput().toStdString();
  // No temporary file left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(Segnalibri, AnOdtIsFilledAndItsTypeEntryStaysFirstAndStored) {
  QTemporaryDir dir;
  const QString f = dir.filePath("0042.ODT");
  // Nomin_Cf encloses eight characters, so the nine of "ROSSI SPA" become "ROSSI SP". NUMERO is
  // the single-element point form, with no start and end pair.
  const QByteArray content =
      R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
      R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
      R"(<text:p>Spett. <text:bookmark-start text:name="Nomin_Cf"/>XXXXXXXX<text:bookmark-end text:name="Nomin_Cf"/></text:p>)"
      R"(<text:p><text:bookmark text:name="NUMERO"/>n.</text:p>)"
      R"(<text:p><text:bookmark-start text:name="DATA"/>__-__-__<text:bookmark-end text:name="DATA"/></text:p>)"
      R"(</office:text></office:body></office:document-content>)";
  scrivi(f, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content}});
  office::EsitoSegnalibri esito;
  ASSERT_TRUE(office::CompilaSegnalibri(f, valori(), esito)) << esito.errore.toStdString();
  // The point bookmark is not listed here at all, whereas the empty pair in the .docx reads back
  // as "PUNTO=".
  EXPECT_EQ(office::LeggiSegnalibri(f), QStringList({"Nomin_Cf=ROSSI SP", "DATA=15-12-24"}));
  EXPECT_TRUE(leggi(f, "content.xml").contains("<text:bookmark text:name=\"NUMERO\"/>n."));
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(f).constData(), ZIP_RDONLY, &err);
  ASSERT_TRUE(z);
  // OpenDocument wants mimetype as the first entry and uncompressed, so that the type can be
  // recognised from the file's opening bytes. Rewriting the package must keep both the position
  // and the method.
  EXPECT_STREQ(zip_get_name(z, 0, 0), "mimetype");
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
  EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
  zip_close(z);
}

TEST(Segnalibri, WhatCannotBeFilledLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  struct Caso {
    const char* nome;
    QByteArray dati;
  } casi[] = {{"MODELLO.DOC", "an old binary document"},
              {"ROTTO.DOCX", "not an archive"},
              {"VUOTO.DOCX", QByteArray()}};
  // One case has an extension that is not handled, the other two have a good extension over bytes
  // that are no package. Each must return false, give a reason in errore and leave the bytes
  // identical.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString f = dir.filePath(c.nome);
    QFile o(f);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(c.dati);
    o.close();
    office::EsitoSegnalibri esito;
    EXPECT_FALSE(office::CompilaSegnalibri(f, valori(), esito));
    EXPECT_FALSE(esito.errore.isEmpty());
    QFile i(f);
    ASSERT_TRUE(i.open(QIODevice::ReadOnly));
    EXPECT_EQ(i.readAll(), c.dati);
  }
  // The answer depends on the extension, in capitals or not; no file is created for these names.
  EXPECT_FALSE(office::Compilabile("A.DOC"));
  EXPECT_TRUE(office::Compilabile("a.docx"));
  EXPECT_TRUE(office::Compilabile("B.ODT"));
  // A package without the document's text is refused whole.
  const QString senza = dir.filePath("SENZA.DOCX");
  // This one is a valid zip, so the refusal comes from the absent word/document.xml and not from
  // opening the archive.
  scrivi(senza, {{"[Content_Types].xml", "<Types/>"}});
  office::EsitoSegnalibri esito;
  EXPECT_FALSE(office::CompilaSegnalibri(senza, valori(), esito));
}

}  // namespace
