#pragma once
// "Documenti Esclusi (Pilota)": the small panel of a few extra fields of one record
// of its opener: the withholding data of a document, the supplier's document
// number and date, or the registration data of a journal row. The values go into
// the opener's record; the opener saves them.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <memory>

#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Recordset.h"

class frmClientiDE : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmClientiDE(QWidget* parent = nullptr);

  QString Tag;
  QString vrf;  // the opener's window code
  int Tipo = 0;
  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl* DatCF;
  QGroupBox *Frame1, *Frame2;
  morvo::MaskEdBox *MaskEdBox19, *MaskEdBox20;
  morvo::MaskEdBox *MaskEdBox90, *MaskEdBox91, *MaskEdBox92, *MaskEdBox93, *MaskEdBox1, *MaskEdBox2;
  QLabel *Label1, *Label2, *Label3, *Label5, *Label10;
  morvo::TextBox* Text1;
  morvo::CheckBox *Check11, *Check2, *Check1;

  // The check of leaving a box; false when it keeps the focus.
  bool Lascia(QWidget* w) override;
  void ToolClick(morvo::Tool* tool) override;

 private:
  bool percentuale(morvo::MaskEdBox* b) const;
};

// Prepares the panel for a kind (2, 3 withholding; 5, 6 the supplier's document;
// 10, 11 registration; any other none) on the record, shows it modally and
// unloads it.
void VisClientiDE(frmClientiDE* frm, int kind, std::shared_ptr<morvo::db::Recordset> record, bool editable,
                  const QString& callerCode);
