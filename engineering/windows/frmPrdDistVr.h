#pragma once
// "Scheda Prodotto": the head fields of a bill of materials that its card has no room
// for (treatments, material, drawing codes, validity and use dates, production level
// and quantity, pieces per time unit, the costs costing writes, notes, the planning
// and stock flags), on the editor's own head row.
#include <QDialog>
#include <QGroupBox>
#include <functional>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/db/Connection.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/TabControl.h"

class frmPrdDistVr : public ElencoScheda<QDialog> {
  Q_OBJECT
 public:
  explicit frmPrdDistVr(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;
  morvo::DataControl *DatDist, *DatMat;
  morvo::TextBox *Text1, *Text2, *Text3;  // TRATT_SUP, TRATT_TER, NOTE
  morvo::DataCombo* DBCombo1;             // CODICE_MAT
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3;          // CODDS, CODDSSP, CODDSVR
  morvo::MaskEdBox *MaskEdBox4, *MaskEdBox5;                       // LIVELDIST, QTAPROD
  morvo::MaskEdBox *MaskEdBox6, *MaskEdBox7, *MaskEdBox8;          // COST_MAT, COST_LAV, TOTORE (read only)
  morvo::MaskEdBox *MaskEdBox9, *MaskEdBox10;                      // PREZZ_VEN1, PEZZI
  morvo::MaskEdBox *MaskEdBox11, *MaskEdBox12, *MaskEdBox13, *MaskEdBox14;  // DATAC, DATAU, DATAI, DATAF
  morvo::CheckBox* Check1;  // AGGPRZMAG
  QGroupBox* Frame1;        // " Morvo ERP (Pianificazione) "
  morvo::CheckBox *Check2, *Check3;  // SOLAPROD, NOESPL
  bool Editabile = false;

  bool Lascia(QWidget* field) override;
  void ToolClick(morvo::Tool* tool) override;
  QList<morvo::MaskEdBox*> Date() const { return {MaskEdBox11, MaskEdBox12, MaskEdBox13, MaskEdBox14}; }
  QList<morvo::MaskEdBox*> Costi() const { return {MaskEdBox6, MaskEdBox7, MaskEdBox8}; }
};

// Opens the sheet on the head of the editor's data control `testa` (mode 0; mode 1,
// the production loads' read-only sheet, is not in the program yet). From the list
// (`tab` on its first tab) the opener locks the head row itself on the editor's
// lock state (`lockConn`, `saved`, `lockFlag`): with several workstations it reads
// it without a lock; afterwards it releases what it took and calls `elenco`, which
// puts the editor's list back. `editable` opens the fields. 0, or -1 (message 4, a
// lock refused, an error reported).
int VisSchedaProd(frmPrdDistVr* w, std::shared_ptr<morvo::db::Connection>& lockConn, CondizioneSql& saved, bool& lockFlag,
                  const QVariant& bookmark, int mode, morvo::TabControl* tab, morvo::DataControl* testa, bool editable,
                  const std::function<void()>& elenco = {});
