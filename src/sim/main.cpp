/*
 * Starts the simulator. It parses the command line and builds a starting device state from the
 * defaults or a state file, with command-line overrides applied on top. It then starts one
 * Simulator per processor, each with its own TCP port and MAC address. Signals are routed through
 * a socket pair into the event loop, and the SERIAL and READY lines are printed only once every
 * processor is listening. Handlers are installed after the simulators exist because the signal
 * slot acts on all of them.
 */
#include "devicestate.h"
#include "simoptions.h"
#include "simulator.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QVector>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index 1 is written by the signal handler and index 0 is read by the event loop; both stay -1
// until handleSignals succeeds.
int signalPipe[2] = {-1, -1};

// Only passes the signal number on; the event loop does the work.
void onSignal(int signal)
{
    // The handler only calls write(), which may be used inside a signal handler; SIGINT, SIGTERM
    // and SIGUSR1 all fit in one char.
    const char c = char(signal);
    const ssize_t n = ::write(signalPipe[1], &c, 1);
    (void)n;
}

// SIGINT / SIGTERM end the event loop normally, so the pty symlink is removed
// (the state file is already current: it is written after every change).
// SIGUSR1 starts a silence.
bool handleSignals(QCoreApplication *app, const QVector<w4sim::Simulator *> &sims)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    // A full pipe must never block the handler; a lost byte then only repeats
    // a signal that is still waiting to be read.
    ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [app, sims] {
        char received[16];
        // One read takes up to 16 queued signal bytes, handled in order: a SIGUSR1 byte starts a
        // silence in every simulator and any other byte quits the loop.
        const ssize_t n = ::read(signalPipe[0], received, sizeof received);
        for (ssize_t i = 0; i < n; ++i) {
            if (received[i] == SIGUSR1)
                for (w4sim::Simulator *sim : sims)
                    sim->beginSilence(QStringLiteral("SIGUSR1"));
            else
                app->quit();
        }
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets a system call that was interrupted in the main thread resume instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    // On the first failure this returns false and main exits; signals installed before that one
    // keep the handler.
    for (int signal : {SIGINT, SIGTERM, SIGUSR1})
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("w4sim"));

    w4sim::SimOptions options;
    QString error, help;
    // Usage errors exit with 2; failures at run time (starting a processor, installing handlers)
    // exit with 1.
    if (!w4sim::parseOptions(app.arguments(), &options, &error, &help)) {
        std::fprintf(stderr, "w4sim: %s\nTry 'w4sim --help'.\n", qPrintable(error));
        return 2;
    }
    if (!help.isEmpty()) {
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("w4sim %s\n", W4_VERSION);
        return 0;
    }

    w4sim::DeviceState state = w4sim::DeviceState::defaults();
    if (!options.stateFile.isEmpty() && !w4sim::DeviceState::load(options.stateFile, &state, &error)) {
        std::fprintf(stderr, "w4sim: %s\n", qPrintable(error));
        return 2;
    }
    // Input numbers were limited to 1..4 by parseOptions, so input - 1 indexes 0..3; --resolution
    // is applied last, so it wins over --no-signal or --low-res for the same input.
    for (int input : options.noSignalInputs)
        state.resolutionCodes[size_t(input - 1)] = 45;
    for (int input : options.lowResInputs)
        state.resolutionCodes[size_t(input - 1)] = 3;
    for (const auto &r : options.resolutions)
        state.resolutionCodes[size_t(r.first - 1)] = r.second;
    if (options.dhcp)
        state.dhcp = true;
    if (!options.ip.isEmpty())
        state.ip = options.ip;

    // Several processors differ in their TCP port and their MAC address.
    const int baseTcpPort = options.tcpPort >= 0 ? options.tcpPort : state.tcpPort;
    // parseOptions checks only a port given with --tcp-port; this also covers the state's port,
    // e.g. base 65500 with --count 40 would reach 65539, while base 0 (free ports) is never
    // checked.
    if (options.count > 1 && baseTcpPort > 0 && baseTcpPort + options.count - 1 > 65535) {
        std::fprintf(stderr, "w4sim: --count: the TCP ports would go beyond 65535\n");
        return 2;
    }
    QVector<w4sim::Simulator *> sims;
    for (int k = 0; k < options.count; ++k) {
        w4sim::DeviceState own = state;
        // Adds k to the last MAC byte with a carry into the one before: 0xFE + 3 wraps to 0x01,
        // which is below 0xFE, so mac[4] goes up by one; count is at most 256, so k is at most 255
        // and wraps at most once.
        own.mac[5] = quint8(own.mac[5] + k);
        if (k > 0 && own.mac[5] < state.mac[5])
            own.mac[4] = quint8(own.mac[4] + 1);
        auto *sim = new w4sim::Simulator(w4sim::processorOptions(options, k, baseTcpPort), own, &app);
        if (!sim->start(&error)) {
            std::fprintf(stderr, "w4sim: %s\n", qPrintable(error));
            return 1;
        }
        sims.append(sim);
    }
    if (!handleSignals(&app, sims)) {
        std::fprintf(stderr, "w4sim: cannot install signal handlers\n");
        return 1;
    }

    // The ports are read back from the simulators because 0 lets each one pick a free port.
    QStringList tcp, udp;
    for (const w4sim::Simulator *sim : sims) {
        tcp << QString::number(sim->tcpPort());
        for (int p : sim->udpPorts())
            udp << QString::number(p);
    }
    // Only the first simulator is asked, because a run of more than one processor is refused a
    // serial line.
    if (!sims.first()->serialPath().isEmpty())
        std::printf("SERIAL %s\n", qPrintable(sims.first()->serialPath()));
    std::printf("READY tcp=%s udp=%s\n", qPrintable(tcp.join(QLatin1Char(','))),
                qPrintable(udp.join(QLatin1Char(','))));
    // Flushed because stdout is buffered when it is a pipe, and whoever reads READY waits for it.
    std::fflush(stdout);
    return app.exec();
}
