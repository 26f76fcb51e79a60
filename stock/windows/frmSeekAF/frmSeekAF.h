#pragma once
// "Elenco Fornitori": the supplier conditions of one article (tbArtForn). Opened from
// the article window (caller code "1") it keeps them: rows are added, edited on the
// detail page under the row's lock, deleted with their attachments, given notes,
// and one is made the article's main supplier, which copies its supplier and lists
// into the article's card. Opened for a document line (any other code) it only
// shows them: the user chooses a supplier and one of its four lists (or the
// article's last purchase price) for the caller's line (ConfListino). Registered
// as "Duecentoqua" by its opener while it is shown.
//
// Written in three parts: frmSeekAFForm.cpp the controls and the tool table,
// frmSeekAF.cpp the behaviour, MdFornitori.h the operations on the rows.
//
// The window lives in this folder, above the article window, because its document
// use moves the line's quantity between stock layers (CambForn) and writes into the
// line-entry dialog; the article window reaches it through SeekAF (NewFrmSeekAF).
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "lookup/windows/Chiamanti.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

class CelleGriglia;
class frmSeekAF;

// One tool of the window's bar: its number, name, caption, tool tip, kind, picture
// and image set, and its action (none: a window not built yet, shown disabled).
struct StrumentoFornitori {
  int id;
  const char* nome;
  const char* caption;
  const char* suggerimento;
  morvo::Tool::Kind tipo;
  const char* immagine;
  int insieme;
  std::function<void(frmSeekAF&)> azione;
};

class frmSeekAF : public QDialog, public SeekAFWindow, public ChiamanteCF {
  Q_OBJECT
 public:
  explicit frmSeekAF(QWidget* parent = nullptr);
  ~frmSeekAF() override;

  static const std::vector<StrumentoFornitori>& Strumenti();

  // ---- What the openers set (SeekAFWindow) -------------------------------------
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag_; }
  void SetTag(const QString& t) override { tag_ = t; }
  void SetVrf(const QString& callerCode) override;
  void SetVrf1(const QString& article) override;
  void SetRicarScon(bool markup) override { RicarScon = markup; }
  QList<QObject*> NumberControls() override;
  morvo::DataControl* DatSeekAF() override { return DatSeekAF_; }
  morvo::DataControl* DatCF() override { return DatCF_; }
  morvo::ActiveBar* ActiveBar21() override { return ActiveBar21_; }
  void SiNoMod(bool& allow) override;
  void EnableCustomerSearch() override;
  void SetVrf8(const QString& suffix) override;

  // ---- State -----------------------------------------------------------------------
  morvo::TextBox *vrf, *vrf1, *vrf8;
  bool RicarScon = false;
  // Maintenance from the article window (the confirm tool relabelled).
  bool Manutenzione() const;
  // Editing allowed (SiNoMod).
  bool Modificabile() const { return modificabile_; }
  bool DettaglioAperto() const { return SSTab1->currentIndex() == 1; }
  bool LockFlag() const { return scheda_.Bloccata(); }

  // ---- Controls ----------------------------------------------------------------------
  morvo::ActiveBar* ActiveBar21_;
  morvo::TabControl* SSTab1;
  morvo::DataControl* DatSeekAF_;
  morvo::DataControl* DatCF_;
  morvo::DataGrid* GridSeekAF;
  CelleGriglia* Celle;
  morvo::MaskEdBox* MaskEdBox1;  // customer-reference search (six digits)
  QLabel* Label1;                // the article's last purchase price (fifth choice)
  QLabel* Image1;
  QLabel* LabelGriglia;          // the grid's caption: the customer of the row's reference
  // The detail page: lists 1 to 4 (index 1 to 4; list 1 has no threshold).
  morvo::MaskEdBox* Soglia[5] = {};
  morvo::MaskEdBox* Lordo[5] = {};
  morvo::MaskEdBox* Sconto1[5] = {};
  morvo::MaskEdBox* Sconto2[5] = {};
  morvo::MaskEdBox* Sconto3[5] = {};
  morvo::MaskEdBox* Netto[5] = {};
  morvo::MaskEdBox* MaskEdBoxData;   // DATA, shown only
  morvo::MaskEdBox* MaskEdBoxFine;   // end of validity, unbound (DATAF)
  morvo::MaskEdBox* MaskEdBoxData1;  // DATA1
  morvo::MaskEdBox* MaskEdBoxRior;   // QUANT_RIOR
  morvo::MaskEdBox* MaskEdBoxCod;    // CODICE1
  morvo::MaskEdBox* MaskEdBoxDlv;    // DLVCND
  morvo::CheckBox* CheckDisp;        // DISP
  morvo::MaskEdBox* MaskEdBoxData2;  // DATA2
  morvo::TextBox *TextNote, *TextNote1, *TextNote2;

  morvo::Tool* Strumento(const QString& name) const;

  // ---- Commands ----------------------------------------------------------------------
  void ActiveBar21_ToolClick(morvo::Tool* tool);
  // "Fornitori": a new supplier row, its supplier from the party picker.
  int Fornitori();
  // "Cancella": the current row with its attachments.
  int Cancella();
  void Note();
  // "Conferma Listino": the document write-back, or the main supplier.
  void Conferma();
  // Double click on a row: the same as the confirm tool.
  void GridSeekAF_DblClick();
  // The main supplier (maintenance): 0 done, -1 stopped (reported).
  int FornitorePrincipale();
  // The list choice: the fifth item shows the article's last purchase price.
  void ListinoScelto();
  // A grid button: column 2 the supplier, column 12 the customer reference.
  void Bottone(int col);
  // The customer-reference search box left.
  void MaskEdBox1_LostFocus();

  // The party picker the window opens ("F" suppliers, "C" customers; caller code
  // "1"). Tests replace it.
  std::function<void(const QString& kind)> ScegliParte;
  void done(int r) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The form (frmSeekAFForm.cpp).
  void build();
  void buildList(QWidget* page);
  void buildDetail(QWidget* page);
  QList<QWidget*> campiDettaglio() const;
  // The behaviour.
  void SSTab1_Click(int tab);
  bool apriDettaglio();
  bool chiudiDettaglio();
  void caricaFine();
  bool lasciaCampo(QWidget* field);
  int listaDi(QWidget* field, bool* soglia = nullptr) const;
  void strumenti();
  void rigaMossa(int reason);
  void requery(const QVariant& sqz);
  long sqzCorrente() const;
  long numero() const;
  std::shared_ptr<morvo::db::Connection> connessione();
  morvo::db::Recordset* righe() const;

  QString tag_;
  bool modificabile_ = true;
  bool attivato_ = false;
  SchedaElenco scheda_;
  QVariant segnalibro_;
  long sqzDettaglio_ = 0;
  // The window's own connection when it holds no row lock.
  std::shared_ptr<morvo::db::Connection> cn_;
};

// Sets NewFrmSeekAF: the openers of the supplier conditions get this window.
void RegistraFornitoriArticolo();
