#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--version"))) {
        out << "pixmora-cli " PIXMORA_VERSION "\n";
        return 0;
    }
    out << "Usage: pixmora-cli --help | --version\n";
    return args.contains(QStringLiteral("--help")) ? 0 : 2;
}
