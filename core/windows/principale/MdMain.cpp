#include "core/windows/principale/MdMain.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "core/engine/Catalogo.h"
#include "core/engine/MdAccesso.h"
#include "core/engine/MdAvvio.h"
#include "core/engine/MdInterruttori.h"
#include "core/windows/MdApri.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdUtil.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/principale/MdComandi.h"
#include "core/windows/principale/BarraPrincipale.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/windows/login/Login.h"
#include "core/windows/MdConf.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdGriglie.h"
#include "core/windows/login/MdLogin.h"
#include "core/windows/MdVariab.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdFinestre.h"
#include "platform/db/Connection.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "platform/sys/Log.h"
#include "platform/sys/Paths.h"

using namespace morvo;

void StubMainA() {}
void StubMainB() {}
void StubMainC() {}

namespace {

// A query of the start-up on one database file: the working connection and
// recordset are opened for it and released afterwards.
struct Lettura {
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  int apri(const Catalogo& catalog, const CondizioneSql& q) {
    QString p = catalog.percorso(), s = q.sql;
    if (cn && cn->DefaultDatabase() != catalog.nome()) cn.reset();  // another database file
    return ApriDBAdo(nullptr, nullptr, p, s, cn, rs, q.params);
  }
  QVariant val(const QString& field) const { return rs && rs->RecordCount() > 0 ? rs->Value(field) : QVariant(); }
};

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The dictionary goes with the program when the start-up stops.
int pulizia() {
  ScartaLogin();
  DizionAC(0);
  delete CollForm.Find(QStringLiteral("Zero"));
  CollForm.Clear();
  return -1;
}

}  // namespace

int Main(const std::function<void()>& meanwhile) {
  QString step = QStringLiteral("Starting ...");
  Principale* main = nullptr;
  try {
    const QChar cur = sys::DriveOfLocal(QDir::currentPath());
    UnitPrg = cur.isNull() ? QStringLiteral("C") : QString(cur);
    if (!UnitVerify(UnitPrg, QStringLiteral("MorvoW"), QStringLiteral("MorvoERP.Exe"))) UnitPrg = QStringLiteral("C");
    UnitDati = UnitPrg;
    if (!VerifFileConf(QString(), NomeUnit, ServerSql, TipoAut, UtSql, PswSql, UnitDati)) return -1;

    PathRoot = UnitDati + QStringLiteral(":\\MORVOW\\");
    PathAltro = UnitDati + QStringLiteral(":\\MORVOW\\ALTRO\\");
    PathImmag = UnitPrg + QStringLiteral(":\\MORVOW\\IMMAGINI\\");
    PathDitta = UnitDati + QStringLiteral(":\\MORVOW\\DITTE\\DITTA001\\");
    MultiUt = true;
    // Numbers are written as the installation's country writes them.
    if (CodIso == QLatin1String("US"))
      SetNumberSeparators(QLatin1Char('.'), QLatin1Char(','));
    else
      SetNumberSeparators(QLatin1Char(','), QLatin1Char('.'));
    if (ServerSql.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) AvviaServerLocale();
    ApriConnessioniAvvio();
    if (meanwhile) meanwhile();
    // What the user is told in the program's words, the log keeps in the server's.
    {
      const QString temp = sys::LocalPath(PathCondiv + QStringLiteral("Temp\\"));
      if (!temp.isEmpty() && QDir().mkpath(temp)) sys::SetLogFile(temp + QStringLiteral("/Morvo.log"));
    }
    // The log-in already speaks the installation's language, the toolkit's words too.
    ApplicaLingua();

    // The main window is made while the first connections are still being opened: it
    // needs no dictionary until it is shown. Its menus and bars are laid out on it
    // (Load) after the log-in, which does not wait for them.
    step = QStringLiteral("Pre-loading ...");
    main = new Principale;
    CollForm.Add(main, QStringLiteral("Zero"));
    ActiveBar& bar = *main->ActiveBarPrc;
    // What the log-in window takes from the shared helpers.
    LoginServizi.VrfData = [](MaskEdBox* box, bool yearCheck, int year, int force) {
      return VrfData(*box, yearCheck, year, force);
    };
    LoginServizi.ActBarIco = [](ActiveBar& b, const QString& band, QStringList& request, int set) {
      ActBarIco(b, band, request, set);
    };
    RegistraComandiPrincipale();
    // The log-in window needs nothing of the server to be made: made while the first
    // connections are still being opened.
    PreparaLogin();

    if (DizionAC(1) != 0) return pulizia();

    if (!sys::FileExists(UnitPrg + QStringLiteral(":\\MorvoW\\Morvo.Exe"))) {
      MsgBox(DizionMsg(122) + QStringLiteral(" '\\MorvoW'!"), vbInformation, QStringLiteral("Morvo"));
      return pulizia();
    }
    PrgBase = true;
    ListAnni = EmptyTexts(10);
    ListAnniTb = EmptyTexts(10);
    StmpTab = EmptyTexts(30);
    StmpFrm = EmptyTexts(30);
    StmpOrd = EmptyTexts(30);
    StmpPar = EmptyTexts(10);
    IntestSedi = EmptyTexts(20);
    TlbCapt = EmptyTexts(10);
    AzzeraGriglieCP();


    Lettura w;
    if (w.apri(Catalogo::Produz(), AvvioProduz()) != 0) return pulizia();
    CnfReteTemp = w.val(QStringLiteral("RETETEMP")).toInt();
    CnfNnTerm = w.val(QStringLiteral("NNTERM")).toInt();
    for (int i = 1; i <= 3; ++i) {
      const QVariant m = w.val(QStringLiteral("PRODUZM%1").arg(i));
      if (!vuoto(m)) bar.Bands(QStringLiteral("A-1Altro"))->Tools(QStringLiteral("mnupelab%1").arg(i))->SetCaption(m.toString());
    }
    QString background;
    if (!w.val(QStringLiteral("BACKLOGO")).isNull() && w.val(QStringLiteral("BACKLOGO")).toInt() == 0) {
      background = QStringLiteral("*");
    } else if (!vuoto(w.val(QStringLiteral("PATHLOGO")))) {
      int mode = 3;
      if (VerifPcUt(mode, w.cn) == 0) background = w.val(QStringLiteral("PATHLOGO")).toString().trimmed();
    }
    CnfBarraPuls = w.val(QStringLiteral("BARRAPULS")).toInt() != 0;
    w.cn.reset();

    bool risoluz = false;
    QString lastYear;
    if (w.apri(Catalogo::Anni(), ImpostazioniAnni()) != 0) return pulizia();
    risoluz = w.val(QStringLiteral("RISOLUZ")).toInt() != 0;
    CnfDimCod = w.val(QStringLiteral("DIMCOD")).toInt();
    CnfDimDes = w.val(QStringLiteral("DIMDES")).toInt();
    if (!w.val(QStringLiteral("QRYINTEGRCF")).isNull()) CnfQryIntegrCF = w.val(QStringLiteral("QRYINTEGRCF")).toString().trimmed();
    lastYear = w.val(QStringLiteral("ANNO")).toString();
    w.cn.reset();
    GestConai = true;

    step = QStringLiteral("loading ... (Documents Path)\n[") + UnitPrg + QStringLiteral(":\\MorvoW\\Altro\\Morvo-CRM.ini]");
    LeggiMorvoCrm(UnitPrg + QStringLiteral(":\\MorvoW\\Altro\\Morvo-CRM.ini"));

    step = QStringLiteral("Pre-loading Login ...");
    QString caption = QStringLiteral("@/MORVO ERP"), company = QStringLiteral("001");
    int enabled = -1, single = 0;
    std::shared_ptr<db::Recordset> user;
    if (ElabInfoMorvo(caption, lastYear, company, enabled, single, user) != 0) return pulizia();
    main->Load();

    step = QStringLiteral("Loading Login ...");
    PathDitta = QStringLiteral("\\MORVOW\\DITTE\\DITTA") + company + QLatin1Char('\\');
    if (!UnitDati.trimmed().isEmpty()) {
      PathRoot = UnitDati + QLatin1Char(':') + PathRoot.mid(2);
      PathAltro = UnitDati + QLatin1Char(':') + PathAltro.mid(2);
      PathDitta = UnitDati + QLatin1Char(':') + PathDitta;
    }
    // Every later opener of the same company reads its catalogs through this folder.
    sys::SetCurrentDrive(UnitDati.isEmpty() ? QChar('C') : UnitDati.at(0));

    step = QStringLiteral("Loading Image ...");
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (risoluz || (screen && screen->geometry().width() < 1024)) main->Check1->setChecked(true);
    if (background.isEmpty())
      background = PathImmag + QStringLiteral("Background.jpg");
    else if (background == QLatin1String("*"))
      background.clear();
    if (!background.isEmpty()) {
      int silent = 0;
      if (VerifUnitDir(silent, background) == 0) background.clear();
    }
    if (!background.isEmpty()) main->MdiArea->setBackground(QBrush(QPixmap(sys::LocalPath(background))));

    step = QStringLiteral("loading Dictionaries ...");
    DizionTraduz(QStringLiteral("1"), bar);

    step = QStringLiteral("Loading Toolbars ...");
    ImmaginiBarrePrincipali(bar);

    step = QStringLiteral("Pre-loading fMain ...");
    main->ProgressBar1->setRange(0, 100);
    main->ProgressBar1->setValue(0);
    main->show();
    main->ProgressBar1->setValue(30);
    DoEvents();

    int mode = 3, state = 0;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> conf, conf1;
    RicavaVariabXX(mode, main->MdiArea, bar, step, state, cn, conf, conf1);

    bar.Bands(QStringLiteral("zToolbar1"))->SetVisible(CnfBarraPuls);
    bar.Bands(QStringLiteral("Impostazioni"))->Tools(QStringLiteral("Barra principale"))->SetChecked(CnfBarraPuls);
    bar.RecalcLayout();
    main->ProgressBar1->setValue(50);

    int full = 0;
    QString exe = UnitPrg + QStringLiteral(":\\MORVOW\\MORVOERP.EXE");
    QString company_name, tecn40 = QStringLiteral("2"), menutil = QStringLiteral("2");
    if (state == 1 && conf && conf->RecordCount() > 0) {
      company_name = conf->Value(QStringLiteral("NOMINATIVO")).toString().trimmed();
      tecn40 = conf->Value(QStringLiteral("TECN40")).toString();
      menutil = conf->Value(QStringLiteral("MENUTIL")).toString();
    }
    main->setWindowTitle(QStringLiteral("@/MORVO ERP ver. ") + VerifVersFile(exe, full) + QString(20, QLatin1Char(' ')) +
                         DizionMsg(10286) + QStringLiteral("   ") + company_name);
    cn.reset();

    DirittiMenu(bar, *user, tecn40.toInt(), menutil.toInt());
    // The rights may have hidden the analysis bar: its mark says so, as the quality one does.
    for (const auto& [tool, band] : {std::pair{"Barra analisi", "zToolbarA"}, std::pair{"Barra qualità", "zToolbarQ"}})
      bar.Bands(QStringLiteral("Impostazioni"))->Tools(QString::fromUtf8(tool))->SetChecked(bar.Bands(QString::fromUtf8(band))->Visible());
    // The commands whose windows are not built stay greyed.
    main->DisabilitaComandiMancanti();

    if (single != 0) CnfNnTerm = 1;
    main->ProgressBar1->setValue(80);
    step = QStringLiteral("Configuration completed ...");

    // Year, currency and VAT defaults: a failed query keeps the defaults.
    CodValuta = 6;
    NumDec = 2;
    ValutaNome = QStringLiteral("EURO");
    const int yy = DataLav.right(2).toInt();
    const int year = yy < 50 ? 2000 + yy : 1900 + yy;
    bool defaults = w.apri(Catalogo::Anni(), ValutaAnno(year)) == 0;
    if (defaults) {
      if (w.rs->RecordCount() == 0) {
        MsgBox(DizionMsg(135), vbInformation, QStringLiteral("Morvo"));
      } else {
        if (!w.val(QStringLiteral("VALUTACOD")).isNull()) CodValuta = w.val(QStringLiteral("VALUTACOD")).toInt();
        if (!w.val(QStringLiteral("VALUTAPRDF")).isNull()) ValutaNome = w.val(QStringLiteral("VALUTAPRDF")).toString();
      }
      std::shared_ptr<db::Recordset> anni;
      CondizioneSql years = AnniDitta();
      QString none;
      QueryDB3(w.cn->ConnectionString(), anni, QString(), years.sql, none, -1, years.params);
      if (anni && anni->IsOpen()) EserciziAzienda(*anni, 0);
      w.cn.reset();
    }
    if (defaults && CodValuta > 0) {
      defaults = w.apri(Catalogo::Varie(), DecimaliValuta(CodValuta)) == 0;
      if (defaults && !vuoto(w.val(QStringLiteral("DECIMALI")))) NumDec = w.val(QStringLiteral("DECIMALI")).toInt();
    }
    if (defaults) {
      defaults = w.apri(Catalogo::Varie(), AliquotaIva(CnfIvaCod)) == 0;
      if (defaults && w.rs->RecordCount() > 0) {
        AliqIva = Fisso(w.val(QStringLiteral("TIPO")).toString(), 30);
        PercIva = w.val(QStringLiteral("PERC_IVA")).toFloat();
        PercInd = w.val(QStringLiteral("PERC_IND")).toFloat();
      }
    }
    if (defaults) {
      main->ProgressBar1->setValue(100);
      step = QStringLiteral("Loading completed ...");
      // The user's names of the menu entries and the grid layouts of job orders.
      if (w.apri(Catalogo::Commesse(), VociMenuCommesse()) == 0) {
        for (w.rs->MoveFirst(); !w.rs->Eof(); w.rs->MoveNext()) {
          const QString voce = w.rs->Value(QStringLiteral("VOCEMENU")).toString().trimmed();
          if (voce.isEmpty()) continue;
          QString name = w.rs->Value(QStringLiteral("NOMEVOCEMENU")).toString().trimmed();
          if (name.isEmpty() && w.rs->Value(QStringLiteral("SQZ")).toInt() == 1) name = QStringLiteral("Elenco ...");
          if (!name.isEmpty()) bar.Bands(QStringLiteral("Produzione"))->Tools(name)->SetCaption(voce);
        }
        if (w.apri(Catalogo::Commesse(), GriglieCommesse(QStringLiteral("tbComCnf"))) == 0) {
          if (w.rs->RecordCount() > 0) PersGridCP1(QStringLiteral("C"), *w.rs);
          if (w.apri(Catalogo::Commesse(), GriglieCommesse(QStringLiteral("tbPrvCnf"))) == 0 && w.rs->RecordCount() > 0)
            PersGridCP1(QStringLiteral("P"), *w.rs);
        }
        step = QStringLiteral("Loading Parameters completed ...");
      }
      w.cn.reset();
    }

    step = QStringLiteral("Process Accounting Warehouse ...");
    {
      QString path = Catalogo::Ditte().percorso(), none;
      std::shared_ptr<db::Recordset> nors;
      std::shared_ptr<db::Connection> ditte;
      ApriDBAdo(nullptr, nullptr, path, none, ditte, nors);
      ConnDitte = ditte;
    }
    if (CnfFiscMg) {
      CnfFiscMg = false;
      QString path = Catalogo::Moviment().percorso();
      std::shared_ptr<db::Connection> fisc;
      std::shared_ptr<db::Recordset> mov, movv;
      CondizioneSql heads = TesteMagazzinoFiscale(AnnoSfx), lines = RigheMagazzinoFiscale(AnnoSfx);
      if (ApriDBAdo(nullptr, nullptr, path, heads.sql, fisc, mov, heads.params) == 0 &&
          ApriDBAdo(nullptr, nullptr, path, lines.sql, fisc, movv, lines.params) == 0) {
        ConnMagFisc = fisc;
        RsMovFisc = mov;
        RsMovvFisc = movv;
        CnfFiscMg = true;
      }
    }
    step = QStringLiteral("Loading completed ...");
    main->ProgressBar1->setValue(0);
    DoEvents();
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. ") + step);
    return pulizia();
  }
}
