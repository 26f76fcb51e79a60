#pragma once
// The progress of an import's check of its file: a box with the line reached and a
// cancel button (Esc), shown once the check lasts; cancelled, the check stops and
// nothing is written.
#include <QWidget>
#include <memory>

#include "core/engine/CampiFile.h"

class QProgressDialog;

class AvanzamentoFile {
 public:
  explicit AvanzamentoFile(QWidget* parent);
  ~AvanzamentoFile();
  AvanzamentoFile(const AvanzamentoFile&) = delete;
  AvanzamentoFile& operator=(const AvanzamentoFile&) = delete;
  // The progress an import's reader tells (it must not outlive this).
  LettoreImport::Avanzamento funzione();

 private:
  std::unique_ptr<QProgressDialog> box_;
};
