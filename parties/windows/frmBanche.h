#pragma once
// "Banche": the shared directory of banks and their branches, by bank and branch
// codes (ABI and CAB in Italy, routing number and SWIFT code elsewhere). In
// selection (Tag "Selezionare la Banca", opened by SeekBanche) a document or a
// party picks a branch; in maintenance (Tag "Banche") the directory is kept, one
// branch at a time under its record lock.
#include <QDialog>
#include <QString>

#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/engine/MdBanche.h"
#include "parties/windows/SchedaElenco.h"

class frmBanche : public ElencoScheda<QDialog>, public BancheWindow {
  Q_OBJECT
 public:
  explicit frmBanche(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataGrid* GridBanc;
  morvo::MaskEdBox* MaskEdBox1;   // name search
  morvo::MaskEdBox* MaskEdBox13;  // branch search
  morvo::MaskEdBox* MaskEdBox2;   // bank-code search
  morvo::MaskEdBox* MaskEdBox3;   // branch-code search
  morvo::MaskEdBox *MaskEdBox5, *MaskEdBox6, *MaskEdBox7, *MaskEdBox8, *MaskEdBox11;

  // The window as the bank picker sees it.
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag_; }
  void SetTag(const QString& t) override { tag_ = t; }
  morvo::DataControl* DatBanc() override { return dat_; }
  morvo::MaskEdBox* MaskEdBox4() override { return name_; }
  morvo::MaskEdBox* MaskEdBox9() override { return abi_; }
  morvo::MaskEdBox* MaskEdBox10() override { return cab_; }
  void HideRecordTab() override { NascondiScheda(); }

  // The directory of the installation's country.
  const ElencoBanche& Elenco() const { return elenco_; }
  // The search of the four boxes (AttivaSql).
  void AttivaSql();
  int NuovaBanca();
  int Cancella();
  void ToolClick(morvo::Tool* tool) override;
  bool LockFlag() const { return scheda_.Bloccata(); }
  bool Manutenzione() const { return tag_ == QLatin1String("Banche"); }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void Strumenti(bool scheda) override;
  bool CancellaNuovo() override;

 private:
  QString tag_;
  ElencoBanche elenco_;
  morvo::DataControl* dat_;
  morvo::MaskEdBox* name_;
  morvo::MaskEdBox* abi_;
  morvo::MaskEdBox* cab_;
  SchedaElenco scheda_;
};

// The maintenance of the directory: the window in its mode "Banche", shown modally
// and unloaded afterwards.
void VisBanche(frmBanche* frm);
