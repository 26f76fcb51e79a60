/*
 * Reads PDF pages through a library loaded at run time, shared by all objects and found by
 * modulo() on first use. An object holds at most one open document in doc_, which apri() sets and
 * the destructor closes. Until apri() succeeds, the other calls return 0 pages, a 0 by 0 size or a
 * null image.
 */
#include "platform/report/PaginePdf.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "platform/report/moduli/PdfPagine.h"
#include "platform/sys/Libreria.h"
#include "platform/sys/MorvoError.h"

namespace morvo::report {
namespace {

// Beside the program, or where the build put it.
QByteArray percorsoModulo() {
  const QString nome = QStringLiteral(MORVO_MODULO_PDF_NOME);
  if (QCoreApplication::instance()) {
    const QString accanto = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome;
    if (QFileInfo::exists(accanto)) return QFile::encodeName(accanto);
  }
  return QByteArrayLiteral(MORVO_MODULO_PDF);
}

// Member order matters: lib opens the path held in percorso, and the function pointers are then
// looked up in lib.
struct Modulo {
  QByteArray percorso = percorsoModulo();
  sys::Libreria lib{percorso.constData()};
#define MORVO_PDF(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
  MORVO_PDF(morvo_pdf_apri);
  MORVO_PDF(morvo_pdf_pagine);
  MORVO_PDF(morvo_pdf_misura);
  MORVO_PDF(morvo_pdf_disegna);
  MORVO_PDF(morvo_pdf_chiudi);
#undef MORVO_PDF
};

const Modulo* modulo(QString& errore) {
  try {
    // Initialized once; if loading throws, the static stays unset and the next call tries again.
    static const Modulo m;
    return &m;
  } catch (const MorvoError& e) {
    errore = e.description();
    return nullptr;
  }
}

}  // namespace

PaginePdf::~PaginePdf() {
  QString e;
  if (doc_)
    if (const Modulo* m = modulo(e)) m->morvo_pdf_chiudi(doc_);
}

bool PaginePdf::apri(const QString& file) {
  errore_.clear();
  const Modulo* m = modulo(errore_);
  if (!m) return false;
  // The old document is closed before the new one opens, so a failed apri() leaves none open.
  // errore_ is filled only when the module cannot be loaded.
  if (doc_) m->morvo_pdf_chiudi(doc_);
  doc_ = m->morvo_pdf_apri(QFile::encodeName(file).constData());
  return doc_ != nullptr;
}

int PaginePdf::pagine() const {
  QString e;
  const Modulo* m = doc_ ? modulo(e) : nullptr;
  return m ? m->morvo_pdf_pagine(doc_) : 0;
}

QSizeF PaginePdf::misura(int pagina) const {
  QString e;
  const Modulo* m = doc_ ? modulo(e) : nullptr;
  double w = 0, h = 0;
  if (m) m->morvo_pdf_misura(doc_, pagina, &w, &h);
  return QSizeF(w, h);
}

QImage PaginePdf::disegna(int pagina, const QSize& pixel) const {
  QString e;
  const Modulo* m = doc_ ? modulo(e) : nullptr;
  QImage img;
  if (m) m->morvo_pdf_disegna(doc_, pagina, pixel.width(), pixel.height(), &img);
  return img;
}

}  // namespace morvo::report
