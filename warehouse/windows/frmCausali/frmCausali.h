#pragma once
// "Causali di Magazzino": the shared warehouse causes. As a picker (opened by
// SceltaCausMag) a warehouse document picks its cause into its head; in maintenance
// (VisCausali) the causes are kept, one at a time under its record lock, the
// reserved ones (1 to 28) with their description, type and subject untouched.
#include <QComboBox>
#include <QDialog>
#include <QString>

#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"

// A combo of the letters of a field (TIPOLOGIA, CLIENT_FORN), bound like a box.
class ComboLettere : public QComboBox, public morvo::BoundControl {
  Q_OBJECT
 public:
  ComboLettere(QWidget* parent, const QString& name, const QStringList& letters);
  QString Text() const { return currentText(); }
  void ShowValue(const QVariant& v) override;
  QVariant EditedValue() const override;
};

class frmCausali : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmCausali(QWidget* parent = nullptr);

  // The columns of the list query (the grid's bound columns).
  QString StrAdo0;
  // The type the picker's list keeps to ("S", "C"; empty for every cause).
  QString Tipologia;
  QString Tag;

  morvo::ActiveBar* ActiveBarPrc;
  morvo::MaskEdBox* MaskEdBox2;  // description search
  morvo::DataGrid* GridCaus;
  morvo::DataControl* DatCaus;
  morvo::TextBox* Text2;         // CODICE_CAUS
  morvo::MaskEdBox* MaskEdBox1;  // DESC_CAUS
  ComboLettere* Combo1;          // TIPOLOGIA
  ComboLettere* Combo2;          // CLIENT_FORN
  morvo::CheckBox *Check1, *Check2, *Check3;  // CNT, CAUSVEND, INVENTARIO
  morvo::MaskEdBox* MaskEdBox7;  // TIPODOC
  morvo::TextBox* Text1;         // NOTE

  // The picker: the record tab hidden, the first tool the confirmation, "Cancella"
  // and "Stampa" hidden.
  void ModoScelta();
  bool Scelta() const { return scelta_; }
  // The list of the search box (VerSql).
  void VerSql();
  int Nuovo();
  int Cancella();
  // The causes' list, previewed modally ("CausMag.rpt").
  void Stampa();
  void ToolClick(morvo::Tool* tool) override;
  bool LockFlag() const { return scheda_.Bloccata(); }
  bool Lascia(QWidget* field) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  bool CancellaNuovo() override;

 private:
  // CAUSVEND only for an unload to a customer.
  void AbilitaVendita();
  SchedaElenco scheda_;
  bool scelta_ = false;
};

// The maintenance of the causes: the window shown modally and unloaded afterwards.
void VisCausali(frmCausali* frm);

// The cause picker of a warehouse document: the causes of `tipologia` (every cause
// when empty), the list on the head's cause; a confirmed pick is copied into the
// head's current row (ElabCausMag), unsaved. Without a head the window only lists.
// The window is unloaded afterwards. 0 when a cause was copied, else -1.
int SceltaCausMag(frmCausali* frm, QWidget* caller, morvo::db::Recordset* head, const QString& tipologia);

// Fills the slot through which the document windows of other folders open the picker.
void RegistraCausali();
