/*
 * Exposes QPdfDocument through C-linkage functions: the open call returns an untyped pointer that
 * the others cast back without a null check, and that pointer is finished once morvo_pdf_chiudi
 * has deleted it.
 */
#include "platform/report/moduli/PdfPagine.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>

extern "C" {

void* morvo_pdf_apri(const char* file) {
  auto* doc = new QPdfDocument;
  if (doc->load(QFile::decodeName(file)) != QPdfDocument::Error::None) {
    delete doc;
    return nullptr;
  }
  return doc;
}

int morvo_pdf_pagine(void* doc) { return static_cast<QPdfDocument*>(doc)->pageCount(); }

void morvo_pdf_misura(void* doc, int page, double* width, double* height) {
  // Points are 1/72 inch, so an A4 page measures about 595 by 842.
  const QSizeF s = static_cast<QPdfDocument*>(doc)->pagePointSize(page);
  *width = s.width();
  *height = s.height();
}

void morvo_pdf_disegna(void* doc, int page, int width, int height, QImage* out) {
  *out = static_cast<QPdfDocument*>(doc)->render(page, QSize(width, height));
}

void morvo_pdf_chiudi(void* doc) { delete static_cast<QPdfDocument*>(doc); }
}
