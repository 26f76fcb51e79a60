#pragma once
// The warehouse-document window: warehouse movements (2), delivery notes (12),
// goods-received notes (8) and accompanying invoices (13), one window per kind. Its
// list tab shows the documents of the working year of the kind (of a delivery-note
// book); its card tab one document with its party, cause, lines and totals. The card
// of a document is locked while it is edited: at once with one workstation, after a
// double click on the tab strip with several; going back to the list saves the
// header and lets go of the lock. Lines are posted as they are confirmed.
//
// The window is written in three parts, as every window of the program:
//   frmPrdMovForm.cpp   the form: controls, their layout and the table of the tools;
//   frmPrdMov.cpp       the behaviour of its kinds: the card's states and tools, the
//                       list's searches, "Crea" and "Cancella"; the tabs, the lock, the
//                       keys, the lines grid and its shared tools are the document
//                       windows' base (documents/windows/FinestraDocumento.h); the
//                       lines' own rules in frmPrdMovRighe.cpp, the party, cause,
//                       dates and satellites in frmPrdMovTestata.cpp, the totals and the
//                       fulfilled mark in frmPrdMovTotali.cpp, the openers in VisPrdMov.cpp;
//   warehouse/engine/MdPrdMov.cpp  the business module: its statements and operations.
// The line grid's rules are the document module's (documents/engine/MdGrigliaRighe.h).
#include <QLabel>
#include <QString>
#include <QVariant>
#include <vector>

#include "documents/windows/FinestraDocumento.h"

class frmPrdMov;

class frmPrdMov : public FinestraDocumento {
  Q_OBJECT
 public:
  explicit frmPrdMov(QWidget* parent = nullptr);
  ~frmPrdMov() override;

  const std::vector<StrumentoDocumento>& Strumenti() const override;

  // ---- What the opener sets ----------------------------------------------------------
  // Kind: 2, 12, 8, 13; SpcTB "", "Car", "AC".
  QString SpcBoll;   // the delivery-note book's suffix; empty for the base book
  QString DataRif;   // the date of the document the last new number followed

  // ---- Controls of its own -------------------------------------------------------------
  // List tab: the search boxes (number, bis, name).
  morvo::MaskEdBox *MaskEdBox22, *MaskEdBox30, *MaskEdBox39;
  // Card tab: the header.
  morvo::MaskEdBox* MaskEdBox28;  // NUMERO
  morvo::MaskEdBox* MaskEdBox47;  // DATAREG (accompanying invoices)
  morvo::MaskEdBox* MaskEdBox35;  // FATTFORN
  QLabel* Label6;
  morvo::TextBox *Text10, *Text2; // CODICE_CAUS, DESC_CAUS
  morvo::CheckBox* CheckMF;       // "Movimento Fiscale", FISCMG
  QPushButton* Command3;          // supplier (Shift+F3)
  QPushButton* Command10;         // the cause

  // ---- The window (frmPrdMov.cpp) --------------------------------------------------------
  void OnOff(bool& enabled) override;
  bool StatoStrumento(int id, int tab, bool on) const override;
  void StrumentiAltriPerScheda(int tab) override;
  void ActiveBarPrc_ComboSelChange(morvo::Tool* tool);
  // The list from its search boxes: the kind of search ("NUMERO", "NUMEROBIS", empty
  // for the name).
  void VerSql(const QString& kind);

  void CreaMov();
  void CancMov();
  void Scarica();
  void RicercaMov();
  void Esporta(int kind);
  // "Evasione": the document into its next one, or its counter-movement (frmPrdMovEvas.cpp).
  void EvasMov();
  // "Conto Lav.": a subcontract order or a production load from the document.
  void EvasContoLav();
  // "Stampa" (F8): the card's document or the list's prints (frmPrdMovStampe.cpp).
  void StampMov();

  // ---- The lines (frmPrdMovRighe.cpp) ------------------------------------------------------
  void NomiCol() override;
  // "Cancella" of the lines: the base's row deletion with the line's reversal.
  void CancRigaMov() { CancellaRiga(); }

  // ---- Party, cause, dates and satellites (frmPrdMovTestata.cpp) ----------------------------
  void SceltaCFMov(const QString& side);  // Command2 "C" (F3), Command3 "F" (Shift+F3)
  void SceltaDestMov(const QString& side);
  void SceltaSediMov();
  void VisSedeMov(const QString& panel, morvo::TextBox* box);
  void Command10_Click();                  // the cause
  void DatiTrasporto(bool editable);
  void DatiContabili(bool editable);
  void Scadenzari(bool editable);
  void Allegati(bool editable);
  bool MaskEdBox1_Validate();
  bool MaskEdBox47_Validate();
  // The number and series boxes: a changed number carried into everything that names
  // the document (refused: the stored number shows again).
  bool MaskEdBox28_Validate();

  // ---- Totals and the fulfilled mark (frmPrdMovTotali.cpp) ---------------------------------
  void CalcolaDoc() override;
  void CheckEvs_Click() override;

 protected:
  // The base's hooks.
  QList<QWidget*> CampiTestata() const override;
  bool VerificaCampo(QWidget* field) override;
  CondizioneSql SchedaDi(qlonglong key) const override;
  CondizioneSql RigheDi(qlonglong key) const override;
  CondizioneSql ElencoAttuale() const override;
  void SenzaDocumento(morvo::db::Recordset& lista) override;
  int LarghezzaNome() const override { return 33; }
  bool ModificaPossibile() const override { return !parziale_; }
  void SchedaInApertura() override;
  bool TotaliAllApertura() const override;
  void SchedaChiusa() override;
  QVector<QPair<QString, QString>> StrumentiMenu() const override;
  void SedeDoppioClic(const QString& which, morvo::TextBox* box) override { VisSedeMov(which, box); }
  void TastoF3(QKeyEvent* e) override;
  int Ferma(const QString& tool) const override;
  bool DopoStrumento(morvo::Tool* tool) const override;
  void RiempiDepositi() override;
  void AbilitaDeposito(bool on) override;
  const ColonneRighe& Colonne() const override;
  int ColonnaQuantitaPostata() const override { return 5; }
  bool RigaArticolo(const morvo::db::Recordset& riga) const override;
  QStringList CampiSpazio() const override;
  bool ColonnaMargine(int col) const override { return col >= 5 && col <= 14; }
  int ColonnaIva() const override { return 13; }
  bool PrimaDellaModifica(int col) override;
  TotaliTestata TotaliSenza(const morvo::db::Recordset& riga) const override;
  int CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) override;
  QString TabellaRighe() const override;
  void FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const override;
  bool SatelliteDelTipo(const QString& name) const override;
  void ApriSatellite(morvo::Tool* tool, bool editable, bool elenco) override;

 private:
  static const std::vector<StrumentoDocumento>& tabella();
  void buildList(QWidget* page);
  void buildCard(QWidget* page);

  bool parziale_ = false;       // editing was asked, only the completing fields open
  CondizioneSql filtro_;        // the list's condition (search boxes, search dialog)
  QString altreTabelle_;        // the tables the search dialog's condition joins
};
