#pragma once
// The pages of a PDF file drawn as pictures (printing a PDF, a preview picture of its
// first page). The PDF renderer comes with a module of the program that is opened
// the first time a PDF is read: the renderer and the network library under it would
// otherwise be loaded at every start.
#include <QImage>
#include <QSizeF>
#include <QString>

namespace morvo::report {

class PaginePdf {
 public:
  PaginePdf() = default;
  ~PaginePdf();
  PaginePdf(const PaginePdf&) = delete;
  PaginePdf& operator=(const PaginePdf&) = delete;

  // False when the file cannot be read as a PDF (or the module cannot be had: the
  // reason is in `errore`).
  bool apri(const QString& file);
  int pagine() const;
  QSizeF misura(int pagina) const;  // in points
  QImage disegna(int pagina, const QSize& pixel) const;
  const QString& errore() const { return errore_; }

 private:
  void* doc_ = nullptr;
  QString errore_;
};

}  // namespace morvo::report
