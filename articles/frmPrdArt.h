#pragma once
// "Articoli di magazzino": the article master window. Its list tab shows the
// articles with their counters in the chosen warehouse and the searches over
// codes and descriptions; its card tab shows one article, with its sale price
// lists, locked while it is edited. Registered under "Uno" (window code 1).
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"
#include "lookup/pickers/SeekXXXCaller.h"

class frmPrdArt : public QWidget, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmPrdArt(QWidget* parent = nullptr);
  ~frmPrdArt() override;

  QString Tag;
  // The list's columns: the grid's fields and the article number.
  QString StrAdo0;
  // Scratch recordset on the article catalog (satellite windows read it).
  std::shared_ptr<morvo::db::Recordset> recsetclone;
  // The connection the opener opened the data controls with.
  std::shared_ptr<morvo::db::Connection> CnArt;
  std::shared_ptr<morvo::db::Connection> CnVarie;
  // The bands of the main window whose "Articoli" tool the opener disabled.
  QStringList BandeMenu;
  // The requery on activation, given up when the window goes.
  QMetaObject::Connection Attivazione;

  morvo::TabControl* SSTab1;
  morvo::ActiveBar* ActiveBarPrc;
  morvo::ActiveBar* ActiveBar23;
  morvo::ActiveBar* ActiveBar24;
  morvo::DataControl *DatArticol, *DatCateg, *DatMarche, *DatCodA, *DatVar, *DatCodQta, *DatFor;

  // List tab.
  morvo::DataGrid* GridArt;
  morvo::MaskEdBox* MaskEdBox52;  // code
  morvo::MaskEdBox* MaskEdBox53;  // description
  morvo::MaskEdBox* MaskEdBox14;  // second code
  morvo::MaskEdBox* MaskEdBox4;   // drawing code
  morvo::MaskEdBox* MaskEdBox15;  // composite search
  morvo::MaskEdBox* MaskEdBox1;   // supplier's code
  QLabel* Label52;

  // Card tab.
  morvo::MaskEdBox* MaskEdBox36;  // CODICE
  morvo::MaskEdBox* MaskEdBox37;  // CODICE1
  morvo::MaskEdBox* MaskEdBox38;  // DESCRIZION
  morvo::MaskEdBox* MaskEdBox3;   // CODDS
  morvo::TextBox* Text5;          // NOTE
  morvo::TextBox* Text3;          // CODICE_MRC1, shown only
  QPushButton* Command13;         // product group
  morvo::CheckBox* Check1;        // "Auto"
  morvo::MaskEdBox* MaskEdBox2;   // code length of the automatic coding
  // Sale lists, five rows: list price, discounts, third discount or markup, net, with VAT.
  morvo::MaskEdBox* Prezzo[5];
  morvo::MaskEdBox* Sconto1[5];
  morvo::MaskEdBox* Sconto2[5];
  morvo::MaskEdBox* Sconto3[5];
  morvo::MaskEdBox* Netto[5];
  morvo::MaskEdBox* Ivato[5];
  morvo::MaskEdBox* MaskEdBox33;  // FISSOIVATO
  QRadioButton* Option1;          // markup view
  QRadioButton* Option2;          // discount view
  QScrollBar* VScroll2;
  QLabel *Label83, *Label17, *Label3;

  // The code-table picker writes the product group into DatArticol.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return Tag; }
  void Command13_Click();

  // Set-up at creation, once the opener has registered the window.
  int Form_Load();

  // Main tool bar.
  void ActiveBarPrc_ToolClick(morvo::Tool* tool);
  void ActiveBarPrc_ComboSelChange(morvo::Tool* tool);
  // "Crea", "Duplica", "Cancella"; 0 done, -1 stopped.
  int NewArt();
  int Duplica();
  int Cancella();

  // The suffix of the chosen warehouse ("" for the first).
  QString Suffisso() const;
  // The list query: the grid's columns joined with the chosen warehouse's counters.
  QString QueryElenco(const QString& condition, const QString& order, int limit = -1) const;
  // The configured order of lists: DESCRIZION, or CODICE when CnfOrdCD is 1.
  static QString OrdineConfigurato();
  static bool RicercaRilegge();
  // The quick list: the newest articles, newest first.
  static constexpr int kRigheRapide = 26;
  static const QString& OrdineRapido();
  void ApriElencoRapido();
  // Reopens the list.
  void ApriElenco(const QString& condition, const QString& order, int limit = -1, const QVariantList& params = {});

  // Searches.
  void VerSql(morvo::MaskEdBox* box, const QString& column);
  void VerSqlMask15();
  void MaskEdBox1_LostFocus();

  // The card.
  bool LockFlag() const { return lock_; }
  bool Editabile() const;
  void OnOff(bool editable);
  // Rebinds the five rows to a page (10 first, 30 second) in the chosen view.
  void ElabVScroll2(int p);
  void VScroll2_Change();
  void Ridis();
  bool VistaRicarico() const { return Option1->isChecked(); }
  void Check1_Click();

  // Tool states of the list (tab 0) or the card (tab 1).
  void ElabSSTab(int tab);
  // Read-only view (opening mode "A"): no card, no tools that change data.
  void SetSolaLettura();
  // Tools that belong to windows of later issues: never enabled.
  static bool ToolNonDisponibile(const QString& name);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildList(QWidget* page);
  void buildCard(QWidget* page);
  void SSTab1_Click(int tab);
  void apriScheda();
  void chiudiScheda();
  bool validaCodice();
  void cercaAllaModifica(morvo::MaskEdBox* box);
  void cercaAllUscita(morvo::MaskEdBox* box);
  morvo::db::Recordset* elenco() const;
  long numeroCorrente() const;
  void riapriSuArticolo(long numero, const QString& code);
  void gridErrore(int number, const QString& text);
  void listaMossa(int reason);
  void unload();

  // The card's lock and the list it came from.
  bool lock_ = false;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  QString savedSql_;
  QVariant savedPos_;
  bool schedaAperta_ = false;
  bool nuovoArt_ = false;
  double qtaProd_ = 0;
  bool solaLettura_ = false;
  bool unloaded_ = false;
  bool lavoro_ = false;  // a search, the order or the warehouse change is running
  // The article found by the composite search, kept between its searches.
  long numeroComposto_ = 0;
  bool codQtaCaricati_ = false;
  int ultimaPagina_ = 10;
};
