#pragma once
// "Impegni degli Articoli": the articles with their stock, ordered, committed and
// in-production quantities, and on the card of one article its production
// commitments (tbImpProd), added, corrected and deleted by hand; the article's
// total in production recomputed from them when the card is left.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"

namespace morvo {
class MainFrame;
}

class frmImpArt : public QWidget {
  Q_OBJECT
 public:
  explicit frmImpArt(QWidget* parent = nullptr);

  QString Tag;
  morvo::TabControl* SSTab1;
  // The list.
  morvo::DataControl* DatArticol;
  morvo::DataGrid* GridArt;
  morvo::MaskEdBox* MaskEdBox52;  // code search
  morvo::MaskEdBox* MaskEdBox53;  // description search
  morvo::CheckBox* Check1;        // the recount of the production total (message 10461)
  morvo::ActiveBar* ActiveBar22;  // "Stampa", "Articoli con Impegno", "Deposito", "Uscita"
  // The card.
  morvo::TextBox* MaskEdBox36;
  morvo::TextBox* MaskEdBox37;
  morvo::TextBox* MaskEdBox38;
  morvo::TextBox* Text5;
  morvo::CheckBox* Check3;
  morvo::DataControl* DatImpP;
  morvo::DataGrid* GridImpP;
  morvo::MaskEdBox* MaskEdBox21;  // finds a launch or load number
  morvo::ActiveBar* ActiveBar21;  // "Load", "Modify", "Download"
  QLabel* Label[6];               // Label4 to Label9: the customer order of the commitment

  int Apri();
  QString Suffisso() const;
  // The list again: all articles, or those with a commitment ("Articoli con Impegno").
  void ApriElenco(const QString& condizione = QString(), const QVariantList& params = {});
  void VerSql(morvo::MaskEdBox* box);
  void ApriScheda();
  bool ChiudiScheda();
  void OnOff(bool on);
  void Load();
  void Modify();
  void Download();
  void DoppioClicImpegno();
  // The check of a typed commitment cell before it is written (column as shown).
  bool ProvaColonna(int col, QVariant& v);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void mostraOrdine();
  long numero() const;
  // The card's commitments read again (QueryDB2): 0, or -1 after the report.
  int leggiImpegni(long numero);
  std::shared_ptr<morvo::db::Recordset> riga_;  // the article's row, locked while the card is editable
  bool bloccato_ = false;
  bool conImpegno_ = false;
  bool editabile_ = false;
  long numeroScheda_ = 0;
};

int VisImpArt(morvo::MainFrame* main, const QString& caption);
void RegistraImpArt();
