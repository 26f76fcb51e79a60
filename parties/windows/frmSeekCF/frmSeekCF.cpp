#include "parties/windows/frmSeekCF/frmSeekCF.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdRicerca.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/ElencoScheda.h"
#include "parties/windows/MdCFDiz.h"
#include "parties/engine/MdRicercaCF.h"
#include "parties/engine/RigaCF.h"
#include "parties/windows/frmSeekCF/MdSeekCF.h"
#include "parties/windows/frmClientiSC.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

MaskEdBox* searchBox(QWidget* parent, const char* name, const QString& mask, const QString& tip) {
  auto* b = new MaskEdBox(parent, QLatin1String(name));
  b->SetMask(mask);
  b->setToolTip(tip);
  return b;
}

bool listHasRow(const DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && !rs->Eof() && !rs->Bof();
}

const QStringList& codesWithoutOtherSite() {
  static const QStringList l{"1",  "2",  "15", "20", "30", "40",  "41",   "42",   "44",   "55",
                             "56", "64", "68", "72", "155", "1002", "1003", "1006", "3000", "3001"};
  return l;
}

const QStringList& codesWithSchedule() {
  static const QStringList l{"5", "6", "7", "8", "10", "11", "12", "13", "33"};
  return l;
}

}  // namespace

frmSeekCF::frmSeekCF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekCF"));
  setWindowTitle(QStringLiteral("Ricerca Nominativo"));
  auto* layout = new QVBoxLayout(this);

  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* band = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  Tool* other = band->Add(0, QStringLiteral("Altra Sede"), QStringLiteral("Altra Sede"), Tool::Check);
  other->SetToolTipText(QStringLiteral("Sede legale o altra sede"));
  band->Add(1, QStringLiteral("Note"), QStringLiteral("Info"));
  band->Add(2, QStringLiteral("Uscita"), QStringLiteral("Exit"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  band->Add(3, QStringLiteral("Conferma"), QStringLiteral("Ok"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  band->Add(5, QStringLiteral("Scadenzario"), QStringLiteral("Effetti"))->SetEnabled(false);
  layout->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) { Comando(t->Name()); });

  auto* boxes = new QHBoxLayout;
  MaskEdBox1 = searchBox(this, "MaskEdBox1", QStringLiteral("######"), QStringLiteral("Ricerca per Codice"));
  MaskEdBox2 = searchBox(this, "MaskEdBox2", QStringLiteral(">") + QString(40, QLatin1Char('&')),
                         QStringLiteral("Ricerca per Nominativo"));
  MaskEdBox3 = searchBox(this, "MaskEdBox3", QString(16, QLatin1Char('#')), QStringLiteral("Ricerca per P.Iva"));
  MaskEdBox4 = searchBox(this, "MaskEdBox4", QStringLiteral(">") + QString(16, QLatin1Char('&')),
                         QStringLiteral("Ricerca per C.F."));
  MaskEdBox5 = searchBox(this, "MaskEdBox5", QStringLiteral(">") + QString(10, QLatin1Char('&')),
                         QStringLiteral("Ricerca per Codice Plus"));
  boxes->addWidget(MaskEdBox1, 1);
  boxes->addWidget(MaskEdBox2, 4);
  boxes->addWidget(MaskEdBox3, 2);
  boxes->addWidget(MaskEdBox4, 2);
  boxes->addWidget(MaskEdBox5, 1);
  layout->addLayout(boxes);

  DatSeekCF = new DataControl(this, QStringLiteral("DatSeekCF"));
  DatValut = new DataControl(this, QStringLiteral("DatValut"));
  DatValut->hide();
  DatEmail = new DataControl(this, QStringLiteral("DatEmail"));
  DatEmail->hide();
  GridSeekCF = new DataGrid(this, QStringLiteral("GridSeekCF"));
  GridSeekCF->SetDataSource(DatSeekCF);
  GridSeekCF->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 700),
                          GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 3800),
                          GridColumn::Of(QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 3000),
                          GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 700),
                          GridColumn::Of(QStringLiteral("Città"), QStringLiteral("LOCALITA"), 2200),
                          GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PROVINCIA"), 500),
                          GridColumn::Of(QStringLiteral("Cod. Plus"), QStringLiteral("CODICEPLUS"), 1100)});
  layout->addWidget(GridSeekCF, 1);
  layout->addWidget(DatSeekCF);

  vrf = new TextBox(this, QStringLiteral("vrf"));
  vrf->hide();
  vrf1 = new TextBox(this, QStringLiteral("vrf1"));
  vrf1->hide();

  // Searches: while typing, or when the box is left (CnfRicTab).
  connect(MaskEdBox1, &QLineEdit::textChanged, this, [this] {
    if (!CnfRicTab) ElabRic125(MaskEdBox1, 0);
  });
  connect(MaskEdBox1, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab) ElabRic125(MaskEdBox1, 0);
  });
  connect(MaskEdBox2, &QLineEdit::textChanged, this, [this] {
    if (!CnfRicTab) ElabRic125(MaskEdBox2, 1);
  });
  connect(MaskEdBox2, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab && MaskEdBox1->ClipText().trimmed().isEmpty()) ElabRic125(MaskEdBox2, 1);
  });
  connect(MaskEdBox5, &QLineEdit::textChanged, this, [this] {
    if (!CnfRicTab) ElabRic125(MaskEdBox5, 2);
  });
  connect(MaskEdBox5, &QLineEdit::editingFinished, this, [this] {
    if (CnfRicTab) ElabRic125(MaskEdBox5, 2);
  });
  connect(MaskEdBox3, &QLineEdit::editingFinished, this, [this] { cercaLista(MaskEdBox3, CriterioCF(QStringLiteral("PART_IVA"), false)); });
  connect(MaskEdBox4, &QLineEdit::editingFinished, this, [this] { cercaLista(MaskEdBox4, CriterioCF(QStringLiteral("COD_FISC"), false)); });
  MaskEdBox3->installEventFilter(this);
  MaskEdBox4->installEventFilter(this);
  GridSeekCF->viewport()->installEventFilter(this);

  connect(GridSeekCF, &QAbstractItemView::doubleClicked, this, [this] { Conferma(); });
  connect(DatSeekCF, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatSeekCF, reason); });
  for (DataControl* dc : {DatSeekCF, DatValut, DatEmail})
    connect(dc, &DataControl::Error, this, [](int n, const QString&) {
      if (n != 383) VisErrDati(n, ErrorText(n));
    });
}

bool frmSeekCF::AltraSede() const {
  return ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Altra Sede"))->Checked();
}

void frmSeekCF::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  MaskEdBox2->setFocus();
}

void frmSeekCF::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Uscita();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmSeekCF::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == MaskEdBox3 || watched == MaskEdBox4) && event->type() == QEvent::FocusIn)
    static_cast<MaskEdBox*>(watched)->clear();
  if (watched == GridSeekCF->viewport() && ClicMaiuscolo(event, DatSeekCF)) return true;
  return QDialog::eventFilter(watched, event);
}

void frmSeekCF::ElabRic125(MaskEdBox* box, int mode) {
  ErrSection s(QStringLiteral("Sect. ElabRic125()"));
  s.run([&] {
    cerca(box, mode);
    return 0;
  });
}

void frmSeekCF::cerca(MaskEdBox* box, int mode) {
  const QString typed = (mode == 0 ? box->ClipText() : box->text()).trimmed();
  const bool fast = CnfFastExe && CnfQrySelCF;
  const auto& rs = DatSeekCF->Recordset();
  if (typed.isEmpty() && fast && (!rs || !rs->IsOpen() || rs->RecordCount() == 0)) return;
  const QString kind = vrf1->text().trimmed();
  // Agents are keyed by CODICE_AG; their table has no CODICE.
  QString field;
  if (mode == 0)
    field = kind == QLatin1String("A") ? QStringLiteral("CODICE_AG") : QStringLiteral("CODICE");
  else if (mode == 1)
    field = AltraSede() ? QStringLiteral("NOMINATIVO1") : QStringLiteral("NOMINATIVO");
  else
    field = QStringLiteral("CODICEPLUS");
  if (CnfQrySelCF) {
    CondizioneSql q = RicercaCF(kind, field, typed, ContestoDaGlobali());
    QString none;
    QueryDB2(DatSeekCF, QString(), q.sql, none, q.params);
    GridSeekCF->ReBind();
    return;
  }
  if (!rs) return;
  QString prefix = CriterioCF(field, mode == 0);
  ElaboraRicerca(*rs, box, prefix);
}

void frmSeekCF::cercaLista(MaskEdBox* box, const QString& prefix) {
  try {
    const auto& rs = DatSeekCF->Recordset();
    if (!rs) return;
    QString p = prefix;
    ElaboraRicerca(*rs, box, p);
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

bool frmSeekCF::VerifSosp() {
  ErrSection s(QStringLiteral("Sect. VerifSosp()"));
  bool refused = false;
  s.run([&] {
    const auto& rs = DatSeekCF->Recordset();
    if (rs && rs->HasField(QStringLiteral("SOSP_CF")) && Vero(rs->Value(QStringLiteral("SOSP_CF")))) {
      MsgBox(DizionMsg(203), vbInformation, QStringLiteral("Morvo"));
      refused = true;
    }
    return 0;
  });
  return refused;
}

void frmSeekCF::ElabSede() {
  // The click has toggled the tool: the list follows its state.
  Tool* t = ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Altra Sede"));
  static const char* const main[] = {"NOMINATIVO", "INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA"};
  const QString suffix = t->Checked() ? QStringLiteral("1") : QString();
  for (int i = 0; i < 5; ++i) GridSeekCF->Column(i + 1).DataField = QLatin1String(main[i]) + suffix;
  GridSeekCF->ReBind();
}

void frmSeekCF::Conferma() { ConfermaCF(this); }

void frmSeekCF::Uscita() {
  // An unloaded picker keeps no caller code: an opener that reads the list tells
  // the cancellation by it.
  vrf->clear();
  Chiudi();
}

void frmSeekCF::Chiudi() {
  stato_ = Chiusa;
  done(QDialog::Rejected);
}

void frmSeekCF::Nascondi() {
  stato_ = Nascosta;
  done(QDialog::Accepted);
}

void frmSeekCF::Comando(const QString& tool) {
  try {
    if (tool == QLatin1String("Altra Sede")) {
      ElabSede();
    } else if (tool == QLatin1String("Note")) {
      if (listHasRow(DatSeekCF)) DocNote(1, *DatSeekCF->Recordset(), false);
    } else if (tool == QLatin1String("Uscita")) {
      Uscita();
    } else if (tool == QLatin1String("Conferma")) {
      Conferma();
    } else if (tool == QLatin1String("Scadenzario")) {
      if (!listHasRow(DatSeekCF)) return;
      // The window may unload itself when its list cannot be opened.
      QPointer<frmClientiSC> window = new frmClientiSC(this);
      const int code = DatSeekCF->Recordset()->Value(QStringLiteral("CODICE")).toInt();
      VisClientiSC(window, DatSeekCF->Recordset(), code,
                   vrf1->text().trimmed() == QLatin1String("F") ? QStringLiteral("Fornitori") : QStringLiteral("Clienti"),
                   false);
      delete window.data();
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

int ApriSeekCF(frmSeekCF* p, const QString& kind, const QString& code, const CondizioneSql* lista) {
  try {
    SetMousePointer(vbHourglass);
    TraduciFinestra(p, QStringLiteral("frmSeekCF"));
    QStringList pictures = EmptyTexts(10);
    pictures[0] = QStringLiteral("Altra Sede,File");
    pictures[1] = QStringLiteral("Note,Default");
    pictures[2] = QStringLiteral("Uscita,Exit");
    pictures[3] = QStringLiteral("Conferma,Select");
    pictures[4] = QStringLiteral("Scadenzario,Bank");
    int set = 0;
    ActBarIco(*p->ActiveBar21, QString(), pictures, set);

    p->setWindowTitle(DizionMsg(kind == QLatin1String("C") ? 939 : (kind == QLatin1String("A") ? 1112 : 940)));
    p->vrf->setText(code);
    p->vrf1->setText(kind);

    bool user = false;
    CondizioneSql list = lista ? *lista : SqlSeekCF(kind, code, ContestoDaGlobali(), &user);
    QString& sql = list.sql;
    QString path = Catalogo::Clienti().percorso();
    std::shared_ptr<db::Recordset> rs;
    if (user) {
      // The company's own condition is stored text: it runs read-only.
      QString none;
      if (ApriDBAdo(p, p->DatSeekCF, path, none, p->CnSeekCF, rs) != 0) return -1;
      try {
        rs = std::make_shared<db::Recordset>();
        rs->OpenUserQuery(sql, InfoQuery(p->CnSeekCF->ConnectionString()), p->CnSeekCF->ConnectionString());
        p->DatSeekCF->SetRecordset(rs);
      } catch (const MorvoError& e) {
        VisErrSect(e, QStringLiteral("Sect. SeekCF() - ") + sql);
        p->Chiudi();
        return -1;
      }
    } else if (ApriDBAdo(p, p->DatSeekCF, path, sql, p->CnSeekCF, rs, list.params) != 0) {
      p->Chiudi();
      return -1;
    }
    if (kind == QLatin1String("C") || kind == QLatin1String("F")) {
      QString varie = Catalogo::Varie().percorso();
      CondizioneSql cur = ValuteCF();
      std::shared_ptr<db::Recordset> v;
      if (ApriDBAdo(p, p->DatValut, varie, cur.sql, p->CnValut, v, cur.params) != 0) {
        p->Chiudi();
        return -1;
      }
    }
    if (code.trimmed() == QLatin1String("801")) {
      CondizioneSql mail = EmailCF();
      std::shared_ptr<db::Recordset> m;
      if (ApriDBAdo(p, p->DatEmail, path, mail.sql, p->CnEmail, m, mail.params) != 0) {
        p->Chiudi();
        return -1;
      }
    }
    if (kind == QLatin1String("A")) {
      p->GridSeekCF->Column(0).DataField = QStringLiteral("CODICE_AG");
      p->GridSeekCF->ReBind();
    }
    Band* band = p->ActiveBar21->Bands(QStringLiteral("Principale"));
    if (codesWithoutOtherSite().contains(code.trimmed())) band->Tools(QStringLiteral("Altra Sede"))->SetVisible(false);
    if (codesWithSchedule().contains(code.trimmed())) band->Tools(QStringLiteral("Scadenzario"))->SetEnabled(true);
    p->ActiveBar21->RecalcLayout();
    SetMousePointer(vbDefault);
    return 0;
  } catch (const MorvoError& e) {
    VisErr(e);
    p->Chiudi();
    return -1;
  }
}

void SeekCF(const QString& kind, const QString& code, const CondizioneSql* lista) {
  SetMousePointer(vbHourglass);
  auto* main = dynamic_cast<QWidget*>(Zero());
  // A picker whose list cannot be opened unloads itself.
  QPointer<frmSeekCF> picker = new frmSeekCF(main);
  if (ApriSeekCF(picker, kind, code, lista) == 0 && picker) ShowModal(picker);
  delete picker.data();
  SetMousePointer(vbDefault);
}

void RegistraSeekCF() {
  ApreSceltaCF = [](const QString& kind, const QString& code) { SeekCF(kind, code); };
}
