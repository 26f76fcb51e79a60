#pragma once
// "Altre Sedi": the other sites (delivery destinations, branches) of a customer or
// supplier. Opened by SeekSEDI (Tag "Altre Sedi", or "Altre Sedi+" from a search
// dialog) a document picks one of them from the list; opened by VisSedi (Tag
// "Sedi") the party's sites are kept: new, edited under the record lock, deleted.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>

#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/SchedaElenco.h"

class frmClientiAS : public ElencoScheda<QDialog>, public SediWindow, public SeekXXXCaller {
  Q_OBJECT
 public:
  explicit frmClientiAS(QWidget* parent = nullptr);

  // The suffix of the sites table: "C" customers, "F" suppliers.
  QString SpcTB = QStringLiteral("C");

  morvo::DataGrid* GridSedi;
  morvo::DataControl* DatAgenti;
  morvo::TextBox* Text1;  // the party of new rows
  morvo::TextBox* vrf;
  morvo::MaskEdBox *MaskEdBox55, *MaskEdBox56, *MaskEdBox57, *MaskEdBox58, *MaskEdBox59, *MaskEdBox60, *MaskEdBox64;
  morvo::TextBox *Text18, *Text16, *Text21, *Text27;
  QComboBox* DBCombo3;  // the zone agent
  QPushButton *Command5, *Command22;

  // The window as the sites picker sees it.
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag_; }
  void SetTag(const QString& t) override { tag_ = t; }
  morvo::DataControl* DatSedi() override { return dat_; }
  morvo::ActiveBar* ActiveBar21() override { return bar_; }
  void HideRecordTab() override { NascondiScheda(); }
  // The pickers the window opens write into it.
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return tag_; }

  void ToolClick(morvo::Tool* tool) override;
  int NuovaSede();
  int Elimina();
  // The town picker on the record: its postal code, town and province.
  void Command5_Click();
  void Command22_Click();
  bool LockFlag() const { return scheda_.Bloccata(); }
  bool Lascia(QWidget* field) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void Strumenti(bool scheda) override;
  void SchedaMostrata(bool nuovo) override;
  bool CancellaNuovo() override;

 private:
  void riempiAgenti();
  void mostraRiga();
  QString tag_;
  morvo::ActiveBar* bar_;
  morvo::DataControl* dat_;
  SchedaElenco scheda_;
  bool agenti_ = false;
};

// The sites of a party (kind "C" or "F") kept in the window: registered as
// "Duecento" while it shows, modal, unloaded afterwards. `editable` false shows
// them only.
void VisSedi(frmClientiAS* frm, const QString& kind, long party, bool editable);
