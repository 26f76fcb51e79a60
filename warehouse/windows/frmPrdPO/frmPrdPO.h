#pragma once
// The quote and order window: quotes (5), customer orders (6, and their confirmation
// view 4001), supplier orders (7) and requests for quotation (4000), one window per
// kind. Its list tab shows the open documents of the kind; its card tab one document
// with its party, its rows, their tools and the totals. The card of an existing
// document is locked while it is edited: at once with one workstation, after a
// double click on the tab strip with several; going back to the list saves the
// header and lets go of the lock. Rows and their stock are saved as they are made.
//
// The window is written in three parts, as every window of the program:
//   frmPrdPOForm.cpp   the form: controls, their layout and the table of the tools;
//   frmPrdPO.cpp       the behaviour of the window's kinds: the card's states and
//                      tools, "Crea", "Duplica"; the tabs, the lock, the keys, the rows
//                      grid and its shared tools are the document windows' base
//                      (documents/windows/FinestraDocumento.h); the rows' own tools in
//                      frmPrdPORighe.cpp, the party
//                      and the header's satellites in frmPrdPOTestata.cpp, the totals,
//                      the fulfilled mark and the delivery date in frmPrdPOTotali.cpp,
//                      the prints in frmPrdPOStampe.cpp and the opener in VisPrdPO.cpp;
//   warehouse/engine/MdPrdPO.cpp  the business module: its statements and its
//                      operations, each on a connection in one transaction.
// The line grid's rules are the document module's (documents/engine/MdGrigliaRighe.h).
#include <QLabel>
#include <QString>
#include <QVariant>
#include <vector>

#include "documents/windows/FinestraDocumento.h"

class frmPrdPO;

class frmPrdPO : public FinestraDocumento {
  Q_OBJECT
 public:
  explicit frmPrdPO(QWidget* parent = nullptr);
  ~frmPrdPO() override;

  // Every tool of the window's four bars, in their order (a row of the document
  // windows' tool table, StrumentoDocumento: a tool without an action stays disabled,
  // the README lists them; the header's satellites also get their branch in
  // ApriSatellite, which is told whether the satellite may edit).
  const std::vector<StrumentoDocumento>& Strumenti() const override;
  // Whether a tool has its action for this window's kind: the availability tools serve the quotes and
  // customer orders, the traceability tools the supplier orders and requests for
  // quotation, the copy to a network domain the quotes.
  bool StrumentoDelTipo(const QString& bar, const QString& name) const override;

  // ---- What the opener sets ----------------------------------------------------------
  // Kind: 5, 6, 7, 4000; 4001 (the confirmation view) for the customer orders' tables.
  int codice() const override { return Kind == 4001 ? 6 : Kind; }
  bool Conferma() const { return Kind == 4001; }

  // ---- Controls of its own -------------------------------------------------------------
  morvo::ActiveBar* ActiveBarPP1;  // availability and traceability
  morvo::DataControl* datTracc;    // DatTracc
  // List tab: the search boxes.
  morvo::MaskEdBox *MaskEdBox12, *MaskEdBox21, *MaskEdBox30, *MaskEdBox7, *MaskEdBox8;
  // Card tab: the header.
  morvo::MaskEdBox* MaskEdBox10;  // NUMERO
  morvo::MaskEdBox* MaskEdBox18;  // DATACONS
  morvo::TextBox* Text11;         // FAX1
  QLabel* Stoplight;

  morvo::DataControl* DatTracc() override { return datTracc; }

  // ---- The window (frmPrdPO.cpp) --------------------------------------------------------
  void OnOff(bool& enabled) override;
  bool StatoStrumento(int id, int tab, bool on) const override;
  void StrumentiAltriPerScheda(int tab) override;

  // ---- The list's searches and the deletion (frmPrdPORicerche.cpp) ----------------------
  // "Ricerca" on the list: the search dialog; on the card: the rows' search.
  void Ricerca();
  void RicercaDoc();
  // The list by party name (MaskEdBox30) and by one column of a search box.
  void VerSql1();
  void ElabMask2187(morvo::MaskEdBox* box, const QString& column);
  // "Cancella", F5 on the list: the current document with its rows, traceability,
  // attachments and the stock its open rows hold, all or nothing.
  void CancellaDoc();
  // "Allegati": the attachments of the current document, changed only when `editabile`
  // (the card edits it, or the list holds it for the time of the window).
  void Allegati(bool editabile);

  // "Crea", "Duplica", "Scarica" (frmPrdPO.cpp).
  void Crea();
  void Duplica();
  void Scarica();
  // "Evasione": the document into its next one through the fulfilment dialog
  // (frmPrdPOEvas.cpp).
  void EvasDoc();

  // ---- The rows (frmPrdPORighe.cpp) ------------------------------------------------------
  void NomiCol() override;
  void InvertiQta();
  void Segno(int mode);   // "Eseguito" 0, "Escluso" 1, "FE_Note" 2
  void FatturaElettronica();

  // ---- Availability, stock, traceability and notes of the rows (frmPrdPODisp.cpp) ---------
  // The tools of ActiveBarPP1: message 5 without a current row; the tool pressed is
  // disabled while it works.
  void ActiveBarPP1_ToolClick(morvo::Tool* tool);
  // "Stampa Disp.": the delivery availability of the document (DispCons.rpt).
  void StampaDisp();
  // "Disponib.": after questions the tool's caption with 3, and 126, the available
  // stock of each open article row into its quantity to deliver, all rows or none.
  void ElabDispp();
  // "Situazione": the stock situation of the current row's article.
  void Situazione();
  // "Modifica": the traceability rows of the current row.
  void TraccRiga();
  // "Tracciabilità": the customer orders the current row serves, as planning shows them.
  void DettPianifRiga();
  // "Note" of the rows: free text added as description rows.
  void Note();
  // "Copia Dominio" of the quotes: the listed quotes with their rows copied into
  // another installation of the network, all of them or none (frmPrdPOCopia.cpp).
  void CopiaDominio();
  // "Copia Dominio" on the customer orders: the planning window (opened, or put back on
  // its criteria) set to plan the current order.
  void PianProdOC();

  // ---- The party and the header's satellites (frmPrdPOTestata.cpp) -----------------------
  void Command2_Click();  // the party, F3
  void ElabSedeDoc(const QString& which, morvo::TextBox* box);
  void ElabDestCF(const QString& kind);
  void ElabAltreSedi();
  // The satellites, each opened with whether it may edit the header: "Altra
  // Destinazione" (the other destination or principal), "Dati Trasp.", "Dati Cont.",
  // "Scadenz." (the commercial conditions and the payment) and "Altro" (the custom
  // fields).
  void AltraDestinazione(bool editable);
  void DatiTrasporto(bool editable);
  void DatiContabili(bool editable);
  void Scadenzari(bool editable);
  void CampiPersonalizzati(bool editable);

  // ---- Totals, the fulfilled mark, the delivery date (frmPrdPOTotali.cpp) -----------------
  void CalcolaDoc() override;
  void CheckEvs_Click() override;
  bool MaskEdBox18_Validate();
  bool MaskEdBox1_Validate();

  // ---- Prints (frmPrdPOStampe.cpp) -------------------------------------------------------
  void StampaDoc();
  void Esporta(int kind);

 protected:
  // The base's hooks.
  QList<QWidget*> CampiTestata() const override;
  bool VerificaCampo(QWidget* field) override;
  CondizioneSql SchedaDi(qlonglong key) const override;
  CondizioneSql RigheDi(qlonglong key) const override;
  bool ModificaPossibile() const override;
  void SchedaInApertura() override;
  void PrimaDelleRighe(qlonglong key) override;
  void SchedaChiusa() override;
  void SchedaLasciata() override;
  QVector<QPair<QString, QString>> StrumentiMenu() const override;
  void SedeDoppioClic(const QString& which, morvo::TextBox* box) override { ElabSedeDoc(which, box); }
  void TastoF3(QKeyEvent* e) override;
  int Ferma(const QString& tool) const override;
  bool DopoStrumento(morvo::Tool* tool) const override;
  void RiempiDepositi() override;
  void AbilitaDeposito(bool on) override;
  void abilitaRighe(bool on) override;
  bool StrumentoRigaDelTipo(const QString& name) const override;
  QWidget* BarraRigheAltra() override;
  const ColonneRighe& Colonne() const override;
  bool RevisioneVisibile() const override;
  int ColonnaQuantitaPostata() const override { return 6; }
  void RigaCambiata(morvo::db::Recordset* righe) override;
  bool TieneScorta(const morvo::db::Recordset& testa, const morvo::db::Recordset& riga) const override;
  QStringList CampiSpazio() const override;
  bool ColonnaMargine(int col) const override { return col == 5 || (col >= 8 && col <= 16); }
  int ColonnaIva() const override { return 15; }
  bool PrimaDellaModifica(int col) override;
  int RifiutoCancellazione(const morvo::db::Recordset& riga) const override;
  TotaliTestata TotaliSenza(const morvo::db::Recordset& riga) const override;
  int CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) override;
  QString TabellaRighe() const override;
  void FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const override;
  void ApriSatellite(morvo::Tool* tool, bool editable, bool elenco) override;

 private:
  // The form (frmPrdPOForm.cpp).
  void buildList(QWidget* page);
  void buildCard(QWidget* page);
  // The search boxes' events: a change of the text, the box left.
  void collegaRicerche();
  void ricercaCambiata(morvo::MaskEdBox* box);
  void ricercaLasciata(morvo::MaskEdBox* box);
  bool ricercaPossibile() const;

  static const std::vector<StrumentoDocumento>& tabella();
  bool evasoChiesto_ = false;   // editing was asked of a fulfilled document
  bool parteMancante_ = false;  // editing was asked of a document without party
};
