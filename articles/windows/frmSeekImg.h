#pragma once
// "Immagine": the picture of a record, to be seen, attached, replaced or removed:
// an article's picture in the company picture folder or in the picture catalogue,
// the picture path of a production record, or the information picture of the
// log-in window. Opened only through SeekImg.
#include <QDialog>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmSeekImg : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekImg(QWidget* parent = nullptr);

  QString Tag;
  morvo::ActiveBar* ActiveBar21;
  morvo::DataControl* DatSeekImg;  // the caller's record (not for the information picture)
  QLabel* Picture1;
  morvo::TextBox* Text1;   // the picture chosen and not saved yet; the link of an information picture
  morvo::TextBox* Text2;   // the mode: "" folder, "1" catalogue, "2" path, "3" information
  morvo::CheckBox* Check1; // "Controllo se salvato": a chosen picture not saved yet
  QTimer* Timer1;
  int Tick = 0;

  // The file chosen in the file dialog (a path of this machine), "" when cancelled;
  // tests replace it.
  std::function<QString(QWidget* parent, const QString& folder)> ScegliFile;
  // A picture file the record stops naming: handed to the owner of the record,
  // which deletes it once the record's change is saved. Unset: the record is saved
  // here and the file deleted after it.
  std::function<void(const QString& path)> CancellaFile;

  QString Modo() const { return Text2->text(); }
  // Shows a picture file (a path of this machine); false when it cannot be read.
  bool Carica(const QString& local);
  void Dimensiona();
  void ApreFile();
  void Salva();
  void Cancella();
  void ToolClick(morvo::Tool* tool);
  bool StrumentiAttivi() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString campo() const;
  bool salvando_ = false;
};

// What the log-in window hands over for an information picture: its tool's caption,
// tool tip and link.
struct StrumentoInfo {
  QString caption, toolTip, link;
};

// Prepares the picture window for a record (kind 0: its PATHH and RETE; kind 1: an
// article) and shows it modally; the first four tools only when `editable`.
void SeekImg(frmSeekImg* w, std::shared_ptr<morvo::db::Recordset> record, int kind, bool editable);
// The same for the information picture of a log-in tool (kind 2).
void SeekImg(frmSeekImg* w, const StrumentoInfo& tool);

// The drive-and-path of a file of this machine as the records keep it ("X:\..."),
// from the installation's drive table; empty when no drive holds it.
QString PercorsoDiUnita(const QString& local);
// A picture path taken from data: refused (false) when it goes up a folder ("..")
// or names no drive the installation has.
bool PercorsoSicuro(const QString& path);
