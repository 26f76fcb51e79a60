#pragma once
// "Acquisto +++": the purchase card of an article, on the article window's own
// record: the four purchase lists of its main supplier (two at a time), the
// currency factor, the last purchase price and dates, the reorder data and the
// parameters of the sale lists. Changes go into the record and are saved with it.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <memory>

#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Recordset.h"

class frmSeekAQ : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmSeekAQ(QWidget* parent = nullptr);

  QString Tag;  // "(Sola lettura)" when the record is not being edited
  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl* DatArticol;  // the article record
  morvo::DataControl* DatArt;      // its counters in the chosen warehouse, read only
  QScrollBar* VScroll1;
  // " Ultimi Movimenti ... "
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6;
  // The two list rows: threshold, list price, three discounts, net; with VAT.
  QLabel *Label1, *Label2;
  morvo::MaskEdBox* Su[6];
  morvo::MaskEdBox* Giu[6];
  morvo::MaskEdBox *Totale1, *Totale2;
  morvo::MaskEdBox* Valuta;
  morvo::MaskEdBox *Ric1, *Ric2, *ValAgg, *Valore1, *Valore2, *Riordino, *Scorta, *Approvv;

  bool SolaLettura() const { return Tag == QLatin1String("(Sola lettura)"); }
  bool Liste34() const { return VScroll1->value() != 1; }
  // The lists shown by the scroll bar's position, then the recompute.
  void ElabVScroll1();
  void Ridis();
  // The check of a field being left; false when it keeps the focus.
  bool Lascia(QWidget* field) override;
  void ToolClick(morvo::Tool* tool) override;
  // Every box the user may type into, and those that only show.
  QList<morvo::MaskEdBox*> Campi() const;

 protected:
  void showEvent(QShowEvent* e) override;
  // A read-only card writes nothing into the record.
  void RegistraScheda() override;

 private:
  bool ricalcola(morvo::MaskEdBox* m) const;
  void applicaSolaLettura();
};

// Opens the purchase card on the article record: its counters of the warehouse of
// `suffix`, editable or read-only, modal; unloaded afterwards.
void VisSeekAQ(frmSeekAQ* w, std::shared_ptr<morvo::db::Recordset> record, const QString& suffix, bool editable);
