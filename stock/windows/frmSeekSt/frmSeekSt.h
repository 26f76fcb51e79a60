#pragma once
// "Situazione Carico": the stock layers of one article in one warehouse, with the
// order and commitment detail of the current layer and the production commitments
// of the article. Its Tag is its mode:
//   "Situazione Carico"              the article window: layers, detail and
//                                    commitments edited by hand; closing after a
//                                    change recomputes the warehouse row (Ricalc);
//   "*" + article                    the quote and order window: the layers of a line;
//   "Ordinato a Fornitori"           the line-entry dialog: layers with goods on order;
//   "Situazione Carico (Articolo)"   pick mode: the layer a line being entered takes
//                                    (written into the dialog registered as "Cento");
//   "Situazione Carico (Produzione)" production loads: the layer of each component of
//                                    a bill of materials, whose variants it takes.
// Registered as "Duecento" and shown modally by its openers (VisSeekSt.h).
//
// The window is written in three parts: frmSeekStForm.cpp (controls, tool tables,
// grid columns), frmSeekSt.cpp (events, modes, column tests, messages) and
// MdSeekSt.h (the operations on the tables, each in one transaction).
#include <QDialog>
#include <QLabel>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Connection.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmSeekSt;

// One tool of the window's two bars: its bar, identifier, name, tool tip, kind,
// picture key and what it does.
struct StrumentoSeekSt {
  const char* barra;  // "ActiveBar21", "ActiveBar22"
  int id;
  const char* nome;
  const char* suggerimento;
  morvo::Tool::Kind tipo;
  const char* immagine;
  std::function<void(frmSeekSt&)> azione;
};

class frmSeekSt : public QDialog, public SeekStWindow, public ChiamanteCF, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmSeekSt(QWidget* parent = nullptr);
  ~frmSeekSt() override;

  static const std::vector<StrumentoSeekSt>& Strumenti();

  // ---- What the openers set ----------------------------------------------------------
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag_; }
  void SetTag(const QString& tag) override { tag_ = tag; }
  void SetVrf(const QString& code) override { vrf->setText(code); }
  morvo::DataControl* DatSituaz() override { return DatSituaz_; }
  morvo::DataControl* DatArt() override { return DatArt_; }
  morvo::DataControl* DatF() { return DatF_; }
  // The party picker writes a chosen supplier into the layer (caller code 202); the
  // code-table picker the chosen variant.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return tag_; }

  // The caller code of the quote and order window ("5", "6", "7", "4000", "4001"),
  // and the supplier of its line (above 0: only that supplier's layers, for 6 and 7).
  QString Chiamante;
  long Fornitore = 0;

  // The modes, from the Tag.
  bool ModoArticolo() const { return tag_ == QLatin1String("Situazione Carico"); }
  bool ModoScelta() const { return tag_ == QLatin1String("Situazione Carico (Articolo)"); }
  bool ModoProduzione() const { return tag_ == QLatin1String("Situazione Carico (Produzione)"); }
  bool ModoDocumento() const { return tag_.startsWith(QLatin1Char('*')); }
  // The article the window shows: DatArt's NUMERO, or the number after "*".
  long Articolo() const;
  // The warehouse suffix, "" for the first warehouse: vrf, or in pick mode (where
  // vrf holds the pick code) the warehouse of the line being entered.
  QString Suffisso() const;

  // The marks of the window.
  bool Modificata() const { return windowTitle().endsWith(QLatin1Char('+')); }
  void SegnaModificata();
  bool Dettaglio() const;
  bool StratoCorrente() const;

  // ---- Controls -------------------------------------------------------------------------
  morvo::DataGrid* GridSeekST;
  morvo::DataGrid* GridDC;
  morvo::DataGrid* GridImpP;
  morvo::DataGrid* GridDistt;
  QLabel *CaptionSeekST, *CaptionDC, *CaptionImpP, *CaptionDistt;  // the grids' captions
  morvo::DataControl* DatSituaz_;
  morvo::DataControl* DatDC;
  morvo::DataControl* DatImpP;
  morvo::DataControl* DatArt_;
  morvo::DataControl* DatF_;
  morvo::MaskEdBox* MaskEdBox1;  // variant 1 search
  morvo::MaskEdBox* MaskEdBox2;  // variant 2 search
  morvo::ActiveBar* ActiveBar21;
  morvo::ActiveBar* ActiveBar22;
  morvo::TextBox* vrf;
  QWidget* FrameDettaglio;  // the lower part: detail and commitments, or the bill of materials

  // Which grid a tool works on.
  enum Griglia { Strati, Dettagli, Impegni };

  // ---- Operations -----------------------------------------------------------------------
  // The layer list read again, as the mode lists it (and the searches filter it).
  void LeggiStrati(bool perFornitore = false);
  void ElabLoad(Griglia g);
  void ElabModify(Griglia g);
  void ElabDownload(Griglia g);
  void ElabDettaglio();
  void StampaSitCar(Griglia g);
  void ElabCarScar();
  void ElabVarDist();
  // The recomputation of the warehouse row from the tables, when the window closes
  // changed. 0, or -1 after the report.
  int Ricalc();
  void DettaglioRiga();
  void Conferma();
  // Sets the window's size for the detail (on) or without it.
  void Altezza(bool detail);
  // The tools an opener enables (by identifier of ActiveBar21) and those it hides.
  void MostraStrumento(int id, bool on);
  morvo::Tool* Strumento(const char* bar, const QString& name) const;

  // Sets the grids' number formats, the date columns and the focus (on activation).
  void Form_Activate();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The form (frmSeekStForm.cpp).
  void build();
  void buildGrids(QWidget* top, QWidget* bottom);
  void wire();
  // The behaviour (frmSeekSt.cpp).
  void eseguiStrumento(morvo::ActiveBar* bar, morvo::Tool* tool);
  morvo::DataGrid* griglia(Griglia g) const;
  morvo::DataControl* dati(Griglia g) const;
  Griglia grigliaDi(bool detailTools) const;
  void stratoMosso(int reason);
  void distintaMossa(int reason);
  void cerca(morvo::MaskEdBox* box);
  bool provaColonnaStrati(int col, QVariant& value);
  bool provaColonnaDettagli(int col, QVariant& value);
  bool provaColonnaImpegni(int col, QVariant& value);
  bool provaColonnaDistinta(int col, QVariant& value);
  void bottone(morvo::DataGrid* grid, int col);
  void errore(int number, const QString& text);
  void salvaInCorso();
  void unload();
  std::shared_ptr<morvo::db::Connection> connessione();

  QString tag_;
  bool unloaded_ = false;
  bool activated_ = false;
  bool dettaglioAperto_ = false;  // DatDC and DatImpP opened once
  bool impegniLetti_ = false;     // the commitment list has been opened
  QString cercaVar_, cercaVar1_;  // the searches the layer list was read with
};
