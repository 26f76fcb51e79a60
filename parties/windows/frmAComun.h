#pragma once
// "Comuni": the shared table of towns with their postal code, province, region and
// telephone prefix. In selection (Tag "Selezionare un Comune", opened by
// SeekComuni) an address form picks a town; in maintenance (Tag "Comuni") the
// table is kept, one town at a time under its record lock.
#include <QDialog>
#include <QString>

#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/SchedaElenco.h"

class frmAComun : public ElencoScheda<QDialog>, public ComuniWindow {
  Q_OBJECT
 public:
  explicit frmAComun(QWidget* parent = nullptr);

  // The columns of the list query.
  QString StrAdo0;

  morvo::TextBox* Text1;  // CODICE
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6;

  // The window as the town picker sees it.
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag_; }
  void SetTag(const QString& t) override { tag_ = t; }
  void SetStrAdo0(const QString& columns) override { StrAdo0 = columns; }
  morvo::DataGrid* GridCom() override { return grid_; }
  morvo::DataControl* DatCom() override { return dat_; }
  morvo::MaskEdBox* MaskEdBox1() override { return town_; }
  morvo::MaskEdBox* MaskEdBox7() override { return cap_; }
  morvo::ActiveBar* ActiveBarPrc() override { return bar_; }
  void HideRecordTab() override { NascondiScheda(); }

  // The search of the town box (column COMUNE) or the postal-code box (CAP).
  void Ricerca(morvo::MaskEdBox* box);
  int Nuovo();
  int Cancella();
  // The towns' list, previewed modally ("Comuni.rpt").
  void Stampa();
  void ToolClick(morvo::Tool* tool) override;
  bool LockFlag() const { return scheda_.Bloccata(); }
  bool Manutenzione() const { return tag_ == QLatin1String("Comuni"); }
  bool Lascia(QWidget* field) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  bool CancellaNuovo() override;

 private:
  QString tag_;
  morvo::ActiveBar* bar_;
  morvo::DataControl* dat_;
  morvo::DataGrid* grid_;
  morvo::MaskEdBox* town_;
  morvo::MaskEdBox* cap_;
  SchedaElenco scheda_;
};

// The maintenance of the towns: the window in its mode "Comuni", shown modally
// and unloaded afterwards.
void VisComuni(frmAComun* frm);
