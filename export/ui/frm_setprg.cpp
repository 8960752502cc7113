/*
 * Builds the program settings window on three tabs: the language, the program paths and the maps
 * key; the mail server; and the mail sign-in by password or OAuth2. Each control writes its
 * setting into the shell's live settings as soon as it changes. load_from_settings runs on the
 * shell's settings_loaded signal and fills the controls from a copy. While it does, the loading_
 * flag keeps the change handlers of the language, security, sign-in method and provider drop-downs
 * from acting. A language change retranslates the security entries and the sign-in state, and
 * showing the window activates the chosen language.
 */
#include "export/ui/frm_setprg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "export/mail/mail_message.h"
#include "export/mail/oauth_provider.h"

#include "app/languages.h"
#include "ui/captions.h"
#include "ui/desktop.h"
#include "ui/dialog_folders.h"
#include "ui/section_heading.h"
#include "ui/shell.h"
#include "ui/named_widget.h"
#include "export/ui/language_flags.h"
#include "export/ui/mail_sign_in_texts.h"

// With no parent and Qt::Window, this is a top-level window. All controls are built and connected
// here, and load_from_settings fills them later.
Tfrm_setprg::Tfrm_setprg(tripdesk::ui::Shell& shell) : QWidget(nullptr, Qt::Window), shell_(shell) {
    setObjectName("Tfrm_setprg");
    // Three pages, so that the window fits a small screen: the language and
    // the programs, the mail server, the mail sign-in.
    const auto page = [](const char* name) {
        auto* widget = new QWidget;
        widget->setObjectName(name);
        return widget;
    };
    QWidget* general = page("tab_program");
    QWidget* server = page("tab_email");
    QWidget* sign_in = page("tab_prihlasenie");
    auto* grid = new QGridLayout(general);
    auto* mail = new QGridLayout(server);
    auto* auth = new QGridLayout(sign_in);

    lbl_vyp00 = tripdesk::ui::named<QLabel>("lbl_vyp00", this);
    lbl_vyp01 = tripdesk::ui::named<QLabel>("lbl_vyp01", this);
    // lbl_vyp00 is the heading, and lbl_vyp01 is a white bold copy in the same cell, shifted by
    // one pixel of padding. raise() keeps the heading on top, and cmb_langsChange keeps the copy's
    // text equal to the heading's.
    tripdesk::ui::make_section_heading(lbl_vyp00);
    lbl_vyp01->setStyleSheet("color: white; font-weight: bold; padding-left: 1px; padding-top: 1px;");
    grid->addWidget(lbl_vyp01, 0, 0, 1, 3);
    grid->addWidget(lbl_vyp00, 0, 0, 1, 3);
    lbl_vyp00->raise();
    cmb_langs = new QComboBox(this);
    cmb_langs->setObjectName("cmb_langs");
    // Language numbers start at 1, so entry i shows flag i+1. The handlers convert by adding or
    // subtracting 1, so entry 0 is language 1.
    for (int i = 0; i < tripdesk::app::kLanguageCount; ++i) {
        cmb_langs->addItem(tripdesk::ui::language_flag(i + 1), QString::fromUtf8(tripdesk::app::kLanguageNames[i]));
    }
    grid->addWidget(cmb_langs, 1, 0, 1, 3);
    // While loading_ is set, selecting the stored language does not call cmb_langsChange, so
    // filling the window does not switch the program's language.
    connect(cmb_langs, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) cmb_langsChange();
    });

    grid->addWidget(tripdesk::ui::named<QLabel>("lbl_dir1", this), 2, 0, 1, 3);
    edt_dir1 = tripdesk::ui::named<QLineEdit>("edt_dir1", this);
    // Read-only, so a path gets in only through VyberAdresaru's chooser. Its setText fires the
    // textChanged handler below, which stores the path.
    edt_dir1->setReadOnly(true);
    btn_dir1 = new QPushButton("...", this);
    btn_dir1->setObjectName("btn_dir1");
    grid->addWidget(edt_dir1, 3, 0, 1, 2);
    grid->addWidget(btn_dir1, 3, 2);
    grid->addWidget(tripdesk::ui::named<QLabel>("lbl_dir2", this), 4, 0, 1, 3);
    edt_dir2 = tripdesk::ui::named<QLineEdit>("edt_dir2", this);
    edt_dir2->setReadOnly(true);
    btn_dir2 = new QPushButton("...", this);
    btn_dir2->setObjectName("btn_dir2");
    grid->addWidget(edt_dir2, 5, 0, 1, 2);
    grid->addWidget(btn_dir2, 5, 2);
    connect(btn_dir1, &QPushButton::clicked, this, [this] { VyberAdresaru(1); });
    connect(btn_dir2, &QPushButton::clicked, this, [this] { VyberAdresaru(2); });

    grid->addWidget(tripdesk::ui::named<QLabel>("lbl_maps", this), 6, 0, 1, 3);
    mem_maps = new QPlainTextEdit(this);
    mem_maps->setObjectName("mem_maps");
    mem_maps->setFixedHeight(52);
    grid->addWidget(mem_maps, 7, 0, 1, 3);

    // The names and the member pointers are paired by index, so both arrays must keep the same
    // order. Each label is named "lbl_" plus its field's name, e.g. lbl_eml_smtp.
    const char* mail_rows[] = {"eml_smtp", "eml_name", "eml_pass", "eml_addr", "eml_from", "eml_sign"};
    QLineEdit** edits[] = {&eml_smtp, &eml_name, &eml_pass, &eml_addr, &eml_from, &eml_sign};
    for (int i = 0; i < 6; ++i) {
        auto* label = tripdesk::ui::named<QLabel>((std::string("lbl_") + mail_rows[i]).c_str(), this);
        *edits[i] = tripdesk::ui::named<QLineEdit>(mail_rows[i], this);
        mail->addWidget(label, i, 0);
        mail->addWidget(*edits[i], i, 1, 1, 2);
    }
    eml_pass->setEchoMode(QLineEdit::Password);

    eml_port = new QSpinBox(this);
    eml_port->setObjectName("eml_port");
    // The TCP port range. A stored port outside it is clamped when it is loaded.
    eml_port->setRange(1, 65535);
    mail->addWidget(tripdesk::ui::named<QLabel>("lbl_eml_port", this), 6, 0);
    mail->addWidget(eml_port, 6, 1);
    // The drop-downs whose entries follow the language keep the width of
    // their longest entry in every language.
    cmb_secur = new QComboBox(this);
    cmb_secur->setObjectName("cmb_secur");
    cmb_secur->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmb_secur->addItems({"STARTTLS", "TLS", "-"});  // in SmtpSecurity order; texts of the language below
    // Shown only while the last entry, no security, is selected; show_security_warning decides
    // this.
    lbl_secur_none = tripdesk::ui::named<QLabel>("lbl_secur_none", this);
    lbl_secur_none->setWordWrap(true);
    auto* security = new QVBoxLayout;
    security->addWidget(cmb_secur);
    security->addWidget(lbl_secur_none);
    mail->addWidget(tripdesk::ui::named<QLabel>("lbl_eml_secur", this), 7, 0);
    mail->addLayout(security, 7, 1, 1, 2);
    eml_cafile = tripdesk::ui::named<QLineEdit>("eml_cafile", this);
    btn_cafile = new QPushButton("...", this);
    btn_cafile->setObjectName("btn_cafile");
    mail->addWidget(tripdesk::ui::named<QLabel>("lbl_eml_cafile", this), 8, 0);
    mail->addWidget(eml_cafile, 8, 1);
    mail->addWidget(btn_cafile, 8, 2);
    mail->setColumnStretch(1, 1);
    mail->setRowStretch(9, 1);
    connect(btn_cafile, &QPushButton::clicked, this, &Tfrm_setprg::btn_cafileClick);

    lbl_eml_auth = tripdesk::ui::named<QLabel>("lbl_eml_auth", this);
    cmb_auth = new QComboBox(this);
    cmb_auth->setObjectName("cmb_auth");
    cmb_auth->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The entry's index is cast to AuthMethod, so these two must stay in that order. Their first
    // texts are the Slovak ones.
    cmb_auth->addItems({tripdesk::ui::sign_in_text("auth_password", tripdesk::app::kSlovak),
                        tripdesk::ui::sign_in_text("auth_oauth2", tripdesk::app::kSlovak)});  // in AuthMethod order
    auth->addWidget(lbl_eml_auth, 0, 0);
    auth->addWidget(cmb_auth, 0, 1, 1, 2);

    grp_oauth = new QGroupBox(this);
    grp_oauth->setObjectName("grp_oauth");
    auto* oauth = new QGridLayout(grp_oauth);
    cmb_oauth = new QComboBox(grp_oauth);
    cmb_oauth->setObjectName("cmb_oauth");
    cmb_oauth->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // load_from_settings sets this index from the parsed provider and falls back to custom, so
    // Microsoft 365, Google and custom must stay at indexes 0, 1 and 2.
    cmb_oauth->addItems({"Microsoft 365", "Google",
                         tripdesk::ui::sign_in_text("provider_custom", tripdesk::app::kSlovak)});  // in OAuthProvider order
    oauth->addWidget(tripdesk::ui::named<QLabel>("lbl_eml_oauth", grp_oauth), 0, 0);
    oauth->addWidget(cmb_oauth, 0, 1, 1, 2);
    // As with the mail rows, names and member pointers are paired by index, and each label is
    // "lbl_" plus the field's name.
    const char* oauth_rows[] = {"eml_client", "eml_tenant", "eml_devurl", "eml_tokurl", "eml_scope"};
    QLineEdit** oauth_edits[] = {&eml_client, &eml_tenant, &eml_devurl, &eml_tokurl, &eml_scope};
    for (int i = 0; i < 5; ++i) {
        *oauth_edits[i] = tripdesk::ui::named<QLineEdit>(oauth_rows[i], grp_oauth);
        oauth->addWidget(tripdesk::ui::named<QLabel>((std::string("lbl_") + oauth_rows[i]).c_str(), grp_oauth), 1 + i, 0);
        oauth->addWidget(*oauth_edits[i], 1 + i, 1, 1, 2);
    }
    btn_prihlas = new QPushButton(grp_oauth);
    btn_prihlas->setObjectName("btn_prihlas");
    btn_zrusprihl = new QPushButton(grp_oauth);
    btn_zrusprihl->setObjectName("btn_zrusprihl");
    oauth->addWidget(btn_prihlas, 6, 1);
    oauth->addWidget(btn_zrusprihl, 6, 2);
    lbl_prihl = tripdesk::ui::named<QLabel>("lbl_prihl", grp_oauth);
    lbl_prihl->setWordWrap(true);
    lbl_prihl->setTextFormat(Qt::PlainText);  // the service's address and code, shown as they are
    // Selectable, so the shown address and code can be copied out.
    lbl_prihl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    oauth->addWidget(lbl_prihl, 7, 0, 1, 3);
    oauth->setColumnStretch(1, 1);
    auth->addWidget(grp_oauth, 1, 0, 1, 3);
    lbl_tajne = tripdesk::ui::named<QLabel>("lbl_tajne", this);
    lbl_tajne->setWordWrap(true);
    auth->addWidget(lbl_tajne, 2, 0, 1, 3);
    auth->setColumnStretch(1, 1);
    auth->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);

    pgc_setprg = new QTabWidget(this);
    pgc_setprg->setObjectName("pgc_setprg");
    pgc_setprg->addTab(general, QString());
    pgc_setprg->addTab(server, QString());
    pgc_setprg->addTab(sign_in, QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc_setprg);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox1->setEnabled(false);  // the settings are always saved
    layout->addWidget(CheckBox1);
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    layout->addWidget(btn_zatvor);
    // Closing only closes the window, because the controls wrote their settings as they changed.
    connect(btn_zatvor, &QPushButton::clicked, this, &QWidget::close);

    // A reference to the live settings. The lambdas below store each text untrimmed, exactly as
    // typed.
    auto& settings = shell_.settings();
    const auto text_of = [](QLineEdit* e) { return e->text().toStdString(); };
    connect(eml_smtp, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.Host = text_of(eml_smtp); });
    connect(eml_name, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.Username = text_of(eml_name); });
    connect(eml_pass, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.Password = text_of(eml_pass); });
    connect(eml_addr, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.Address = text_of(eml_addr); });
    connect(eml_from, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.Sender = text_of(eml_from); });
    connect(eml_sign, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.Signature = text_of(eml_sign); });
    connect(eml_port, &QSpinBox::valueChanged, this, [&settings](int port) { settings.email.Port = port; });
    // While loading_ is set, the stored Security name is left as read, even if parse_smtp_security
    // did not recognise it; the warning still follows the entry. For example, picking index 2
    // stores smtp_security_name(SmtpSecurity::none) and shows lbl_secur_none.
    connect(cmb_secur, &QComboBox::currentIndexChanged, this, [&settings, this](int index) {
        if (!loading_) settings.email.Security = tripdesk::mail::smtp_security_name(static_cast<tripdesk::mail::SmtpSecurity>(index));
        show_security_warning();
    });
    connect(eml_cafile, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.CaFile = text_of(eml_cafile); });
    connect(edt_dir1, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.frm_setprg.GoogleEarthDir = text_of(edt_dir1); });
    connect(edt_dir2, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.frm_setprg.KnihaJazdDir = text_of(edt_dir2); });
    // Stores the whole text untrimmed, line breaks included.
    connect(mem_maps, &QPlainTextEdit::textChanged, this, [&settings, this] {
        settings.frm_setprg.GmapsKey = mem_maps->toPlainText().toStdString();
    });
    connect(eml_client, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.OAuthClientId = text_of(eml_client); });
    connect(eml_tenant, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.OAuthTenant = text_of(eml_tenant); });
    connect(eml_devurl, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.OAuthDeviceEndpoint = text_of(eml_devurl); });
    connect(eml_tokurl, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.OAuthTokenEndpoint = text_of(eml_tokurl); });
    connect(eml_scope, &QLineEdit::textChanged, this, [&settings, this, text_of] { settings.email.OAuthScope = text_of(eml_scope); });
    // The sign-in method and provider handlers run only when the user picks an entry. They do not
    // run while load_from_settings sets the indexes.
    connect(cmb_auth, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) cmb_authChange();
    });
    connect(cmb_oauth, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) cmb_oauthChange();
    });
    connect(btn_prihlas, &QPushButton::clicked, this, &Tfrm_setprg::btn_prihlasClick);
    connect(btn_zrusprihl, &QPushButton::clicked, this, &Tfrm_setprg::btn_zrusprihlClick);
    // On a language change, the sign-in state and the security entries are redrawn.
    // settings_loaded refills every control.
    connect(&shell, &tripdesk::ui::Shell::language_changed, this, &Tfrm_setprg::UkazPrihlasenie);
    connect(&shell, &tripdesk::ui::Shell::language_changed, this, &Tfrm_setprg::translate_security_items);
    connect(&shell, &tripdesk::ui::Shell::settings_loaded, this, &Tfrm_setprg::load_from_settings);
    tripdesk::ui::apply_first_captions(this, "Tfrm_setprg");
}

void Tfrm_setprg::load_from_settings() {
    // Each control writes its setting back when it changes: fill from a copy.
    const auto s = shell_.settings();
    // Guarded so that selecting the stored language does not activate it here; showEvent activates
    // whatever the combo shows.
    loading_ = true;
    // language_number_from_setting gives a 1-based number, so language 1 selects entry 0.
    cmb_langs->setCurrentIndex(tripdesk::app::language_number_from_setting(s.frm_setprg.Language) - 1);
    loading_ = false;
    edt_dir1->setText(QString::fromStdString(s.frm_setprg.GoogleEarthDir));
    edt_dir2->setText(QString::fromStdString(s.frm_setprg.KnihaJazdDir));
    mem_maps->setPlainText(QString::fromStdString(s.frm_setprg.GmapsKey));
    eml_smtp->setText(QString::fromStdString(s.email.Host));
    eml_name->setText(QString::fromStdString(s.email.Username));
    eml_pass->setText(QString::fromStdString(s.email.Password));
    eml_addr->setText(QString::fromStdString(s.email.Address));
    eml_from->setText(QString::fromStdString(s.email.Sender));
    eml_sign->setText(QString::fromStdString(s.email.Signature));
    eml_port->setValue(s.email.Port);
    eml_cafile->setText(QString::fromStdString(s.email.CaFile));
    // Security, sign-in method and provider are set with the handlers held off. The security name
    // therefore stays as read, and cmb_authChange and cmb_oauthChange do not run.
    loading_ = true;
    cmb_secur->setCurrentIndex(static_cast<int>(tripdesk::mail::parse_smtp_security(s.email.Security)));
    // Called directly because setting the index already shown emits no signal, and the warning
    // would then keep its old state.
    show_security_warning();
    cmb_auth->setCurrentIndex(static_cast<int>(tripdesk::mail::parse_auth_method(s.email.Auth)));
    // A provider that parse_oauth_provider cannot read yields no value and selects custom, index
    // 2.
    cmb_oauth->setCurrentIndex(
        static_cast<int>(tripdesk::mail::parse_oauth_provider(s.email.OAuthProvider)
                             .value_or(tripdesk::mail::OAuthProvider::custom)));
    loading_ = false;
    eml_client->setText(QString::fromStdString(s.email.OAuthClientId));
    eml_tenant->setText(QString::fromStdString(s.email.OAuthTenant));
    eml_devurl->setText(QString::fromStdString(s.email.OAuthDeviceEndpoint));
    eml_tokurl->setText(QString::fromStdString(s.email.OAuthTokenEndpoint));
    eml_scope->setText(QString::fromStdString(s.email.OAuthScope));
    // Run last, once the method, the provider and every OAuth field hold the loaded values.
    UkazPrihlasenie();
}

void Tfrm_setprg::cmb_langsChange() {
    // The language number is the index plus 1. Then the copy behind the heading takes the
    // heading's text as it stands after activation.
    shell_.activate_language(cmb_langs->currentIndex() + 1);
    lbl_vyp01->setText(lbl_vyp00->text());
}

void Tfrm_setprg::VyberAdresaru(int i) {
    // Opens a file chooser, not a folder chooser, in the program's folder with the programs
    // filter.
    const QString path = shell_.desktop().open_file(this, {.caption = windowTitle(),
                                                           .folder = QString::fromStdString(shell_.program_folder()),
                                                           .filter = shell_.text("Tfrm_setprg", "dlg_programs")});
    // A cancel leaves the field alone. Otherwise i == 1 fills edt_dir1 and any other i fills
    // edt_dir2, whose textChanged handler stores the path.
    if (path.isEmpty()) return;
    (i == 1 ? edt_dir1 : edt_dir2)->setText(path);
}

void Tfrm_setprg::btn_cafileClick() {
    // The certificate set now, else the folder a certificate was last chosen in.
    std::string& last_used = shell_.settings().dialogs.CertificateFolder;
    const QString current = eml_cafile->text().trimmed();
    const QString start =
        current.isEmpty() ? tripdesk::ui::dialog_start_folder(last_used, QString::fromStdString(shell_.user_home()))
                          : current;
    const QString path = shell_.desktop().open_file(
        this, {.caption = windowTitle(), .folder = start, .filter = shell_.text("Tfrm_setprg", "dlg_cafile")});
    // A cancelled chooser changes neither the remembered folder nor the field. A chosen path
    // updates CertificateFolder through remember_dialog_folder, then CaFile through the
    // textChanged handler.
    if (path.isEmpty()) return;
    tripdesk::ui::remember_dialog_folder(last_used, path);
    eml_cafile->setText(path);
}

void Tfrm_setprg::translate_security_items() {
    // Indexes 0 to 2 follow SmtpSecurity's order, matching the entries added in the constructor.
    cmb_secur->setItemText(0, shell_.text("Tfrm_setprg", "secur_starttls"));
    cmb_secur->setItemText(1, shell_.text("Tfrm_setprg", "secur_tls"));
    cmb_secur->setItemText(2, shell_.text("Tfrm_setprg", "secur_none"));
    // Translated texts change the size hints, so the minimum widths are recomputed after every
    // retranslation.
    keep_entries_whole();
}

// Recomputes the minimum widths of all three drop-downs, so cmb_auth and cmb_oauth are covered
// too, not only cmb_secur.
void Tfrm_setprg::keep_entries_whole() {
    // Their size hints follow the entries (AdjustToContents); a minimum width
    // makes the layout, and the window with it, give them that room.
    for (QComboBox* combo : {cmb_secur, cmb_auth, cmb_oauth}) combo->setMinimumWidth(combo->sizeHint().width());
}

void Tfrm_setprg::show_security_warning() {
    // Visible only for the last entry, no security. For example, index 0 (STARTTLS) hides it.
    lbl_secur_none->setVisible(cmb_secur->currentIndex() == static_cast<int>(tripdesk::mail::SmtpSecurity::none));
}

void Tfrm_setprg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each time the window is shown, the language selected in the combo is activated, because
    // load_from_settings keeps that from happening while it fills the window.
    cmb_langsChange();
}
