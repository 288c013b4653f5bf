#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A small server on 127.0.0.1 for one test. It stops when the test ends, and by itself after twenty
// seconds at the latest, so a hung test cannot keep it alive.
class LocalServer {
public:
    LocalServer() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_; })) server.stop();
        });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        watchdog_.join();
        server.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_, watchdog_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
};

// A server on 127.0.0.1 that answers every request with headers sent one short line at a time, for as long
// as the client listens (the client's own per-read timeouts never trip). hungUp says the client closed the
// connection; the server gives up by itself after twenty seconds, so a client that never does cannot hang
// the test.
class TricklingServer {
public:
    TricklingServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TricklingServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool accepted() const { return accepted_; }
    bool hungUp() const { return hungUp_; }

private:
    void Serve() {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        accepted_ = true;
        char request[4096];
        (void)::recv(client, request, sizeof request, 0);
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string line = "HTTP/1.1 200 OK\r\n";
        while (!stop_ && std::chrono::steady_clock::now() < giveUpAt) {
            char byte;
            if (::send(client, line.data(), line.size(), MSG_NOSIGNAL) < 0 ||
                ::recv(client, &byte, 1, MSG_DONTWAIT) == 0) {
                hungUp_ = true;
                break;
            }
            line = "X-Filler: a\r\n";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false, accepted_ = false, hungUp_ = false;
};
