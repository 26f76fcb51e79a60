/*
 * Shows how far the check of an import file has got in a cancellable box. The reader calls the
 * function given out here, and its false return tells the reader that the user cancelled.
 */
#include "core/windows/AvanzamentoFile.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "core/engine/MdDiz.h"

AvanzamentoFile::AvanzamentoFile(QWidget* parent) : box_(std::make_unique<QProgressDialog>(parent)) {
  box_->setWindowTitle(QStringLiteral("Morvo"));
  box_->setCancelButtonText(DizionMsg(kAnnullaControllo));
  box_->setRange(0, 1000);
  box_->setMinimumDuration(500);
  box_->setWindowModality(Qt::WindowModal);
  box_->setAutoClose(false);
  box_->setAutoReset(false);
  // Esc closes the box as a cancel, whichever way it reaches it.
  QObject::connect(box_.get(), &QDialog::rejected, box_.get(), &QProgressDialog::cancel);
  // Stops the timer that QProgressDialog starts when built, which could show the box before any
  // check begins.
  box_->reset();
}

AvanzamentoFile::~AvanzamentoFile() = default;

LettoreImport::Avanzamento AvanzamentoFile::funzione() {
  QProgressDialog* b = box_.get();
  return [b](qint64 linea, qint64 byte, qint64 totale) {
    b->setLabelText(DizionMsg(kControlloRiga).arg(linea));
    // Scaled to the 0 to 1000 range: 250 bytes of 2000 give 125. An empty file stays at 0, which
    // avoids a division by zero.
    b->setValue(totale > 0 ? int(qMin<qint64>(1000, byte * 1000 / totale)) : 0);
    QCoreApplication::processEvents();
    return !b->wasCanceled();
  };
}
