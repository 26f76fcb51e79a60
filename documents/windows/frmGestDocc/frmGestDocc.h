#pragma once
// "Documenti Allegati": the attachments of one owner record (an article, a quote, an
// order ...), listed from the tbDocc of the owner's catalog; new ones made from the
// type's model or linked to a chosen file, opened, filled with the owner's header
// data, deleted one by one or all together. Opened by DocAllegati for one owner,
// modally; every change is saved at once.
//
// The window in three parts: frmGestDoccForm.cpp the form and its tools,
// frmGestDocc.cpp the behaviour and the openers, documents/engine/MdAllegati.h the
// rules and statements.
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QVariant>
#include <functional>

#include "documents/engine/MdAllegati.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class QComboBox;

class frmGestDocc : public QDialog {
  Q_OBJECT
 public:
  explicit frmGestDocc(QWidget* parent = nullptr);

  // ---- What the opener sets -------------------------------------------------------------
  QString Tag;        // the owner code
  QString RifTabDB;   // the attachments table
  QString RifTabSQL;  // the owner kind
  QString RifMsg;     // the category list's first entry: every category
  ProprietarioAllegati proprietario;
  bool editabile = false;
  bool modelliCompilabili = true;  // "Compila Dati" offered for the owner
  // The owner's header the model filling reads (its current row); none: the tool is off.
  std::function<morvo::db::Recordset*()> testaProprietario;

  // ---- Controls -------------------------------------------------------------------------
  morvo::ActiveBar* ActiveBarDocc;
  morvo::DataControl* DatDocc;
  morvo::DataGrid* GridDocc;
  QComboBox* Drive1;
  QLabel* LabelFile1;
  morvo::TextBox *TextRif, *TextRif1, *TextApri;
  morvo::MaskEdBox *MaskEdBox11, *MaskEdBox12;
  QRadioButton *Option4, *Option5, *Option6, *Option7, *Option8, *Option9;

  morvo::Tool* Strumento(int id) const { return ActiveBarDocc->ToolById(id); }
  // The list again with the filters shown and the order (SQZ or NOTE).
  void ElabVis(const QString& ordine = QStringLiteral("SQZ"));
  void ActiveBarDocc_ToolClick(morvo::Tool* t);
  void Nuovo();          // "Nuovo" and, with a file chosen, "Allega Doc."
  void AllegaDoc();
  void Elimina();
  void Apre();
  void CompilaDati();
  void Modelli();
  void TipoDocCambiato();
  void CategoriaScelta();
  void RigaCorrente();
  void DriveCambiato();
  void ColonnaCliccata(int col);
  bool PrimaDiAggiornare(int col, QVariant& value);
  // The type chosen in "Tipo Doc." (0 "Documento" ... 4 "Altro ..."), -1 none.
  int TipoScelto() const;

  // The category list, filled from the categories table when empty.
  void riempiCategorie();
  morvo::db::Recordset* righe() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int categoriaScelta() const;
  QString filtroTipo() const;
  int tipo_ = 4;
  bool occupata_ = false;
};

// Opens the attachments of one owner: `codice` the owner code, `catalogo` the
// catalog's base name ("ARTICOLI", "MOVIMENT" ...), `tabella` its attachments
// table ("tbDocc"), `tipo` the owner kind, `chiave` the owner key, `parte` the party
// code (owner codes 204, 5000, 5001), `editabile` whether it may change them; the
// owner's header (its current row) for the model filling. Returns when it closes.
void DocAllegati(const QString& codice, const QString& catalogo, const QString& tabella, const QString& tipo, const QVariant& chiave,
                 const QVariant& parte, bool editabile, QWidget* parent = nullptr,
                 std::function<morvo::db::Recordset*()> testa = nullptr);

// Deletes the attachments of one owner (its rows, then the copies kept for it): 0
// done (also when there was none), -1 refused or failed, shown. An owner with no key
// and no party is refused: the table is never emptied.
int DocCmdCancC(const QString& codice, const QString& catalogo, const QString& tabella, const QString& tipo, qlonglong chiave,
                const QString& parte);

// Opens the file of the attachment row `rs` stands on (or `percorso`, a path of the
// installation, when no row is given) with the program the program table or the
// desktop gives it; shows why it did not.
void DocOffice(QWidget* window, morvo::db::Recordset* rs, const QString& percorso = QString());
// The program runner and the desktop hand-over DocOffice uses (the tests replace them).
inline AvviaProgramma DocOfficeAvvia;
inline ApriConDesktop DocOfficeDesktop;
